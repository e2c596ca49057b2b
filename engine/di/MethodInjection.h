#pragma once
// MethodInjection: calls an injection method `void Construct(A*, B&, ...)` of a plain (non
// component) instance, each parameter resolved by type through an IResolver.
//
// A pointer parameter whose type is not bound receives nullptr (the resolver logged it); a
// reference parameter cannot, so then the method is not called at all and a line says why.
// Components are injected by the engine through their registered Construct instead.

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/di/TypeName.h"

namespace engine::di {

// Whether a parameter type can be injected: a pointer or an lvalue reference to an object type.
template <class A>
inline constexpr bool kInjectableParameter =
    (std::is_pointer_v<A> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<A>>>) ||
    (std::is_lvalue_reference_v<A> && std::is_class_v<std::remove_cvref_t<A>>);

// The object type a parameter asks for.
template <class A>
using InjectedType = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<A>>>;

// How to inject through a member function of type M; only `void (C::*)(Args...)` qualifies.
template <class M>
struct MethodInjection {
    // False: M is not an injection method.
    static constexpr bool injectable = false;
};

template <class C, class... Args>
struct MethodInjection<void (C::*)(Args...)> {
    // True when every parameter is a pointer or reference to an object type.
    static constexpr bool injectable = (kInjectableParameter<Args> && ...);

    // Resolves the parameters in order and calls the method; false when a reference
    // parameter could not be resolved (the method is then not called).
    template <class T>
    static bool Call(T& self, void (C::*method)(Args...), IResolver& resolver) {
        return CallWith(self, method, resolver, std::index_sequence_for<Args...>{});
    }

private:
    template <class T, size_t... I>
    static bool CallWith(T& self, void (C::*method)(Args...), IResolver& resolver,
                         std::index_sequence<I...>) {
        // Braced initialisation resolves left to right, so log lines follow parameter order.
        (void)resolver;  // unused when the method takes no parameters
        std::tuple<InjectedType<Args>*...> resolved{resolver.Resolve<InjectedType<Args>>()...};
        bool complete = true;
        (CheckReference<Args>(std::get<I>(resolved), typeid(T), complete), ...);
        if (!complete) return false;
        (self.*method)(Pass<Args>(std::get<I>(resolved))...);
        return true;
    }

    template <class A>
    static void CheckReference(const void* value, const std::type_info& owner, bool& complete) {
        if constexpr (std::is_reference_v<A>) {
            if (!value) {
                Log::Error("Container: " + TypeName(owner) +
                           "::Construct was not called: its parameter " +
                           TypeName(typeid(InjectedType<A>)) + "& is not bound");
                complete = false;
            }
        }
    }

    template <class A>
    static A Pass(InjectedType<A>* value) {
        if constexpr (std::is_pointer_v<A>) {
            return value;
        } else {
            return *value;
        }
    }
};

template <class C, class... Args>
struct MethodInjection<void (C::*)(Args...) noexcept> {
    // As for the same method without noexcept.
    static constexpr bool injectable = MethodInjection<void (C::*)(Args...)>::injectable;
    // As for the same method without noexcept.
    template <class T>
    static bool Call(T& self, void (C::*method)(Args...) noexcept, IResolver& resolver) {
        return MethodInjection<void (C::*)(Args...)>::Call(
            self, static_cast<void (C::*)(Args...)>(method), resolver);
    }
};

// T has one accessible, non-overloaded member named Construct.
template <class T>
concept HasConstructMember = requires {
    &T::Construct;
};

// T has an injection method `void Construct(...)` taking only pointers and references.
template <class T>
constexpr bool HasInjectableConstruct() {
    if constexpr (HasConstructMember<T>) {
        return MethodInjection<decltype(&T::Construct)>::injectable;
    } else {
        return false;
    }
}

}  // namespace engine::di
