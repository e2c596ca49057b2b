#pragma once
// ConstructBinder: the step after FromNew, which may name the injection method of a plain
// class. Without it, FromNew already injects through a member `void Construct(...)` taking
// only pointers and references, when T has exactly one such member.
//
//   container.Bind<SignalService>().FromNew().WithConstruct(&SignalService::Setup).NonLazy();

#include <type_traits>

#include "engine/di/Binding.h"
#include "engine/di/MethodInjection.h"
#include "engine/di/ScopeBinder.h"

namespace engine::di {

template <class T>
class ConstructBinder : public ScopeBinder {
public:
    using ScopeBinder::ScopeBinder;

    // Injects the new instance through method (parameters resolved by type) right after it
    // is made, before anyone receives it.
    template <class M>
    ScopeBinder WithConstruct(M method) {
        static_assert(std::is_member_function_pointer_v<M>,
                      "WithConstruct takes a member function");
        static_assert(
            MethodInjection<M>::injectable,
            "an injection method returns void and takes only pointers and references to classes");
        _binding->construct = [method](void* instance, IResolver& resolver) {
            return MethodInjection<M>::Call(*static_cast<T*>(instance), method, resolver);
        };
        return *this;
    }
};

}  // namespace engine::di
