#pragma once
// ConcreteBinder: the middle of a binding declaration — which class answers for the
// contracts (To) and where its single instance comes from (From...).
//
//   container.Bind<IMainThreadExecutor>().To<MainThreadDispatcher>().FromNewComponentOnNewGameObject();
//   container.BindInterfacesAndSelfTo<AdsService,
//   IAdsService>().FromComponentInNewPrefab("AdsService");
//
// T is the concrete class, Contracts the types the binding answers to. Each contract gets its
// own pointer conversion from T, so a class with several bases resolves correctly under each.
// The checks that need the concrete class (T derives from every contract, FromNew needs a
// default-constructible non-component class...) are made at compile time.

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/BinderHooks.h"
#include "engine/di/Binding.h"
#include "engine/di/ConstructBinder.h"
#include "engine/di/IInitializable.h"
#include "engine/di/MethodInjection.h"
#include "engine/di/ScopeBinder.h"
#include "engine/di/TypeName.h"

namespace engine::di {

template <class T, class... Contracts>
class ConcreteBinder {
public:
    // Continues the declaration of binding in container.
    ConcreteBinder(Container& container, Binding& binding)
        : _container(&container), _binding(&binding) {}

    // U is the class that answers for the contracts.
    template <class U>
    ConcreteBinder<U, Contracts...> To() {
        return ConcreteBinder<U, Contracts...>(*_container, *_binding);
    }

    // A new T (`new T()`), owned by the container, injected through its Construct method.
    ConstructBinder<T> FromNew() {
        static_assert(
            std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
            "FromNew needs a default-constructible concrete class");
        static_assert(
            !std::is_base_of_v<Component, T>,
            "components come from FromNewComponentOnNewGameObject or FromComponentInNewPrefab");
        if (Claim("FromNew")) {
            _binding->create = [](Container&, Binding& b) -> void* {
                b.destroy = [](void* p) { delete static_cast<T*>(p); };
                return new T();
            };
            if constexpr (HasInjectableConstruct<T>()) {
                _binding->construct = [](void* instance, IResolver& resolver) {
                    return MethodInjection<decltype(&T::Construct)>::Call(
                        *static_cast<T*>(instance), &T::Construct, resolver);
                };
            }
        }
        return ConstructBinder<T>(*_container, *_binding);
    }

    // An existing object, taken as it is (not injected, not owned). Ready at once, so an
    // initializable instance is initialized by Start even without NonLazy.
    ScopeBinder FromInstance(T* instance) {
        if (Claim("FromInstance")) {
            if (!instance) {
                Log::Error("Container: binding " + _binding->Label() +
                           ": FromInstance was given nullptr");
                _binding->state = Binding::State::Failed;
            } else {
                if constexpr (std::is_base_of_v<Object, T>) {
                    _binding->isObject = true;
                    _binding->handle = instance;
                }
                detail::AdoptInstance(*_container, *_binding, instance);
            }
        }
        return ScopeBinder(*_container, *_binding);
    }

    // A T added to a new object named after the type, which survives scene loads. The
    // component's registered Construct runs (with this container) before its Awake.
    ScopeBinder FromNewComponentOnNewGameObject() {
        static_assert(
            std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                std::is_default_constructible_v<T>,
            "FromNewComponentOnNewGameObject needs a default-constructible component class");
        if (Claim("FromNewComponentOnNewGameObject")) {
            _binding->create = [](Container& container, Binding& b) -> void* {
                Component* added = detail::AddToNewObject(
                    container, b,
                    [](GameObject& obj) -> Component* { return obj.AddComponent<T>(); });
                if (!added) return nullptr;
                T* instance = static_cast<T*>(added);
                b.isObject = true;
                b.handle = instance;
                return instance;
            };
        }
        return ScopeBinder(*_container, *_binding);
    }

    // The first T (inactive ones included) on a new copy of the prefab, which survives scene
    // loads. The copy's components get their registered Construct before their Awake. A
    // missing prefab or component leaves the binding empty (nullptr) after an error line.
    ScopeBinder FromComponentInNewPrefab(std::string prefab) {
        static_assert(std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>,
                      "FromComponentInNewPrefab finds a component (or an interface of one)");
        if (Claim("FromComponentInNewPrefab('" + prefab + "')")) {
            _binding->create = [prefab](Container& container, Binding& b) -> void* {
                GameObject* copy = detail::InstantiatePrefabCopy(container, b, prefab);
                if (!copy) return nullptr;
                T* instance = copy->GetComponentInChildren<T>(true);
                if (!instance) {
                    Log::Error("Container: binding " + b.Label() + ": prefab '" + prefab +
                               "' has no " + TypeName(typeid(T)) + " component");
                    GameObject::Destroy(copy);
                    return nullptr;
                }
                if (auto* object = dynamic_cast<Object*>(instance)) {
                    b.isObject = true;
                    b.handle = object;
                }
                return instance;
            };
        }
        return ScopeBinder(*_container, *_binding);
    }

private:
    // Records T as the concrete class and how the instance is made; false (after an error
    // line) when the binding already has a creation method: the first one stays.
    bool Claim(std::string source) {
        if (!_binding->source.empty()) {
            Log::Error("Container: binding " + _binding->Label() + " is already " +
                       _binding->source + "; " + source + " is ignored");
            return false;
        }
        _binding->source = std::move(source);
        _binding->concrete = std::type_index(typeid(T));
        (SetCast<Contracts>(), ...);
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            if (_binding->listsInitializable || _binding->interfaces)
                _binding->initializable = &AsInitializable;
        }
        return true;
    }

    template <class C>
    void SetCast() {
        static_assert(std::is_base_of_v<C, T>,
                      "the bound class must derive from every contract of its binding");
        if (Binding::Contract* contract = _binding->FindContract(std::type_index(typeid(C))))
            contract->cast = &CastTo<C>;
    }

    template <class C>
    static void* CastTo(void* instance) {
        return static_cast<C*>(static_cast<T*>(instance));
    }

    static IInitializable* AsInitializable(void* instance) {
        return static_cast<IInitializable*>(static_cast<T*>(instance));
    }

    Container* _container;
    Binding* _binding;
};

}  // namespace engine::di
