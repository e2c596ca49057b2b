#pragma once
// The few container operations the binder templates call while a binding is being declared
// or its instance made. Defined in Container.cpp; game code uses Container instead.

#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::di {

class Container;
struct Binding;

namespace detail {

// Marks the binding eager (or lazy); an eager binding declared after Start is created at once.
void SetEager(Container& container, Binding& binding, bool eager);
// The binding's instance was handed over (FromInstance): it is ready now.
void AdoptInstance(Container& container, Binding& binding, void* instance);
// Creates a survivor object named after the bound type, adds a component with add (injected,
// then woken) and returns that component; nullptr after logging when that is impossible.
Component* AddToNewObject(Container& container, Binding& binding, Component* (*add)(GameObject&));
// Instantiates the prefab through the container's scene loader (components injected, then
// woken) and makes the copy a survivor; nullptr after logging when that is impossible.
GameObject* InstantiatePrefabCopy(Container& container, Binding& binding,
                                  const std::string& prefab);

}  // namespace detail
}  // namespace engine::di
