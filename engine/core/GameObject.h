#pragma once
// GameObject: a named node of a scene with an active flag, a Transform and components.
//
// Lookup: GameObject::Find(name) returns the first *active* object of that name in all loaded
// scenes, survivors included; Transform::Find finds children, inactive ones too.
// Destroy marks at once (no more callbacks, not findable, Refs read empty) and the engine
// removes the object at the end of the frame. DontDestroyOnLoad moves a root object to the
// survivors, which outlive scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Creates an active object in the active scene (or under parent). Awake runs at once
    // for components added later, unless the engine is in the middle of instantiating a scene.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // The object's layer, 0 .. 31 (see LayerMask; 0 "Default" at creation). Only this object's:
    // children keep theirs.
    int layer() const { return _layer; }
    // Sets the layer; a number outside 0 .. 31 is an error line and changes nothing.
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    // Active and every parent active.
    bool activeInHierarchy() const;
    // Activates or deactivates; components get Awake/OnEnable or OnDisable accordingly and
    // the routines of a deactivated object's components stop.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    // Index of the scene this object belongs to (-1 for the survivors).
    int sceneIndex() const { return _sceneIndex; }
    // Creation sequence: the hierarchy order the engine updates in.
    unsigned long long order() const { return _order; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // First T on this object or a descendant (active ones only unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component of a registered type by name; nullptr (and an error line) if unknown.
    Component* AddComponent(std::string_view typeName);
    // Adds an already constructed component (the engine takes ownership).
    Component* Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // First active object of that name in all loaded scenes; nullptr when none.
    static GameObject* Find(std::string_view name);
    // First object of that name, inactive ones included (used by tools and scripts).
    static GameObject* FindIncludingInactive(std::string_view name);
    // First object of that name in the loaded scenes, inactive ones included, the survivors
    // left out (a view's own object, never a same-named part of a surviving panel).
    static GameObject* FindInScenesIncludingInactive(std::string_view name);
    // Marks obj and its children destroyed; removal at the end of the frame.
    static void Destroy(GameObject* obj);
    // Marks one component destroyed.
    static void Destroy(Component* component);
    // Moves obj's root to the survivors.
    static void DontDestroyOnLoad(GameObject* obj);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void MarkDestroyed();
    void RefreshActivation();

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    int _sceneIndex = 0;
    unsigned long long _order = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
