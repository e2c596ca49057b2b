/*
 * Forwards a component's requests for routines, delayed calls and enabling to the running engine,
 * which keeps the lists and does the timing. Names are resolved through the type's registry entry:
 * routine names when the routine starts, method names when the call is made. A delayed call
 * therefore accepts an unknown name at first, and the error appears when RunInvokes reaches
 * CallMethod.
 */
#include "engine/core/Component.h"

#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // With no engine running just the flag changes. Otherwise OnEnable or OnDisable may run before
    // this returns.
    if (Engine* e = Engine::Current()) e->RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && !_gameObject->IsDestroyed() && _gameObject->activeInHierarchy();
}

// typeid on a polymorphic object yields the most derived type, so inside a base constructor or
// destructor it would not find the final type's entry.
const TypeInfo* Component::typeInfo() const { return TypeRegistry::Get().Find(std::type_index(typeid(*this))); }

std::string Component::typeName() const {
    const TypeInfo* info = typeInfo();
    return info ? info->name : "Component";
}

void Component::StartCoroutine(Routine routine) { Engine::Get().StartRoutine(this, {}, std::move(routine)); }

void Component::StartCoroutine(std::string_view name) {
    const TypeInfo* info = typeInfo();
    // The default-made iterator is a placeholder for a missing type entry. The test below checks
    // info first, so it is never compared.
    auto it = info ? info->routines.find(name) : decltype(info->routines.end()){};
    if (!info || it == info->routines.end()) {
        Log::Error("Coroutine '" + std::string(name) + "' couldn't be started: " + typeName() + " has no routine of that name");
        return;
    }
    // The name is kept so StopCoroutine can match it. Routines started from a Routine object carry
    // an empty name and are normally ended with StopAllCoroutines.
    Engine::Get().StartRoutine(this, std::string(name), it->second(*this));
}

void Component::StopCoroutine(std::string_view name) { Engine::Get().StopRoutines(this, name, false); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this, {}, true); }

void Component::Invoke(std::string_view name, float seconds) {
    Engine::Get().AddInvoke(this, std::string(name), seconds, 0);
}

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
    // A repeat of 0 marks a one-time call, so a zero or negative rate makes the method run once.
    Engine::Get().AddInvoke(this, std::string(name), seconds, repeatRate > 0 ? repeatRate : 0);
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().CancelInvokes(this, name, false); }
void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().HasInvoke(this, name, false); }
bool Component::IsInvoking() const { return Engine::Get().HasInvoke(this, {}, true); }

bool Component::CallMethod(std::string_view name) {
    const TypeInfo* info = typeInfo();
    if (!info) {
        Log::Error("Method '" + std::string(name) + "' not found: the component on '" + _gameObject->name() +
                   "' is not a registered type");
        return false;
    }
    auto it = info->methods.find(name);
    if (it == info->methods.end()) {
        Log::Error("Method '" + std::string(name) + "' not found on " + info->name + " of '" + _gameObject->name() + "'");
        return false;
    }
    auto& call = it->second;
    Engine::Get().SafeCall(this, "a method call", [&] { call(*this); });
    // True means the method was found and called, not that it finished without an exception.
    return true;
}

}  // namespace engine
