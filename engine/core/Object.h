#pragma once
// Base of everything that lives in a scene (game objects and components) and the weak,
// generation-checked handle `Ref<T>` that components keep across frames.
//
// Every Object takes a slot in one process-wide slot table when it is created. A Ref remembers
// the slot and its generation; once the object is destroyed (marked by Destroy, before it is
// removed at the end of the frame) or its slot is reused, the Ref reads empty.
// Main thread only.

#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True once Destroy has marked this object (or its game object); it gets no more callbacks.
    bool IsDestroyed() const { return _destroyed; }
    uint32_t slot() const { return _slot; }
    uint32_t generation() const { return _generation; }

    // Looks a live object up by slot and generation; nullptr when gone or destroyed.
    static Object* Lookup(uint32_t slot, uint32_t generation);

protected:
    friend class Engine;
    friend class GameObject;
    bool _destroyed = false;

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// Weak handle to an Object of type T. Reads empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _slot = target->slot();
            _generation = target->generation();
        }
    }
    // The target, or nullptr when it has been destroyed (or was never set).
    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(Object::Lookup(_slot, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _slot = _generation = 0; }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
