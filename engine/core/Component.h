#pragma once
// Component: a behaviour attached to a GameObject. The engine calls, in this order of a
// component's life: Awake (once, when its object is first active), OnEnable (each time it
// becomes enabled and active), Start (once, at the start of the first frame after Awake),
// then every frame FixedUpdate (per fixed step), OnMouseDown (when its object's collider is
// the topmost one under a press), Update, LateUpdate; OnDisable when it stops being enabled
// and active; OnDestroy when it is removed at the end of the frame it was destroyed in.
// OnApplicationFocus / OnApplicationQuit come from the platform.
//
// Methods callable by name (Invoke, StartCoroutine("Name"), button events) are those the
// type registers (see Registry.h). An exception escaping a callback is caught by the engine,
// logged with the component's type and object name, and the frame goes on.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame calls mark the component so the engine stops
    // calling them; an override must therefore not call Component::Update() itself.
    virtual void FixedUpdate() { _skip |= kSkipFixedUpdate; }
    virtual void Update() { _skip |= kSkipUpdate; }
    virtual void LateUpdate() { _skip |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // The object this component is attached to.
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // The component's own switch; a disabled component gets no per-frame calls.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object and not destroyed.
    bool isActiveAndEnabled() const;
    // The registered type name ("MenuController"), or "Component" for unregistered types.
    std::string typeName() const;
    const TypeInfo* typeInfo() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once to its first wait.
    void StartCoroutine(Routine routine);
    // Starts the routine registered under name. Logs an error when there is none.
    void StartCoroutine(std::string_view name);
    // Stops the routines started by name (or all of this component's routines).
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Calls the method registered under name after seconds of game time (scaled).
    void Invoke(std::string_view name, float seconds);
    // Calls it after seconds, then every repeatRate seconds.
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    // Calls the registered method now. Returns false (and logs) when there is none.
    bool CallMethod(std::string_view name);

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable called and OnDisable not yet
    static constexpr unsigned char kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    unsigned char _skip = 0;  // per-frame calls this type does not override
};

}  // namespace engine
