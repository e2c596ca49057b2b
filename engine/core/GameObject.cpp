/*
 * Carries out activation, component attachment and staged destruction for scene nodes, leaning on
 * the engine for callbacks. An activation change walks the subtree and hands each component to the
 * engine's RefreshComponent. Destroying sets flags, stops routines and deferred calls and notes
 * the fact with the engine, which removes the object later. The name lookups forward to the
 * running engine, so one must exist.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    _destroyed = true;
    // Flag every component before the first destructor runs, so one that looks up a sibling while
    // being torn down finds it marked.
    for (auto& c : _components) c->_destroyed = true;
    // Components go first (the Transform last), so none sees a dangling transform.
    while (!_components.empty()) _components.pop_back();
}

// The walk begins at the object's own transform, so its own flag counts too, and the first
// inactive node decides.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->_parent)
        if (!t->_gameObject->_activeSelf) return false;
    return true;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Error("GameObject '" + _name + "': layer " + std::to_string(layer) +
                   " is outside 0.." + std::to_string(LayerMask::kLayerCount - 1) + "; it stays " +
                   std::to_string(_layer));
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    // An unchanged flag triggers no callbacks, and a destroyed object can't be switched back on.
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    Engine& engine = Engine::Get();
    // Loop by index: a callback run from here may attach a component or child, which can
    // reallocate the vector and would invalidate an iterator.
    for (size_t i = 0; i < _components.size(); ++i) engine.RefreshComponent(_components[i].get());
    for (size_t i = 0; i < _transform->_children.size(); ++i)
        _transform->_children[i]->_gameObject->RefreshActivation();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before RefreshComponent, since callbacks started there may ask for the game
    // object.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // Without a running engine the component is only stored.
    if (Engine* e = Engine::Current()) e->RefreshComponent(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->create) {
        Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' on '" + _name + "'");
        return nullptr;
    }
    return Attach(info->create());
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Get().Find(name, false); }

GameObject* GameObject::FindIncludingInactive(std::string_view name) { return Engine::Get().Find(name, true); }

GameObject* GameObject::FindInScenesIncludingInactive(std::string_view name) {
    return Engine::Get().FindInScenes(name);
}

void GameObject::MarkDestroyed() {
    // Ends repeated destruction, and also the recursion at a child that was destroyed earlier.
    if (_destroyed) return;
    _destroyed = true;
    for (auto& c : _components) c->_destroyed = true;
    Engine& engine = Engine::Get();
    engine.NoteDestroyed();
    for (auto& c : _components) {
        engine.StopRoutines(c.get(), {}, true);
        engine.CancelInvokes(c.get(), {}, true);
    }
    for (Transform* child : _transform->_children) child->_gameObject->MarkDestroyed();
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) obj->MarkDestroyed();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    // An object can't exist without its Transform, so destroying that destroys the whole object
    // and its children.
    if (component == &component->gameObject().transform()) return Destroy(&component->gameObject());
    component->_destroyed = true;
    Engine& engine = Engine::Get();
    engine.StopRoutines(component, {}, true);
    engine.CancelInvokes(component, {}, true);
    engine.NoteDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Survival applies to a whole tree: with A > B > C, passing C gives A, B and C scene index -1.
    GameObject* root = &obj->transform().root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_sceneIndex = -1;
        for (Transform* c : g->_transform->_children) stack.push_back(c->_gameObject);
    }
}

}  // namespace engine
