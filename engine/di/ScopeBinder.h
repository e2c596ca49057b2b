#pragma once
// ScopeBinder: the last step of a binding declaration — when the single instance is made.
//
//   container.Bind<ISignalService>().To<SignalService>().FromNew().NonLazy();
//
// Every binding has one instance (AsSingle is implied and only reads well). Lazy (the
// default) bindings are made on first request; NonLazy ones by Container::Start.

#include "engine/di/BinderHooks.h"

namespace engine::di {

class ScopeBinder {
public:
    // Continues the declaration of binding in container.
    ScopeBinder(Container& container, Binding& binding)
        : _container(&container), _binding(&binding) {}

    // One instance for every request: always the case; kept for readable declarations.
    ScopeBinder AsSingle() { return *this; }
    // The instance is made by Start (in binding order), or at once when Start already ran.
    ScopeBinder NonLazy() {
        detail::SetEager(*_container, *_binding, true);
        return *this;
    }
    // The instance is made on first request (the default).
    ScopeBinder Lazy() {
        detail::SetEager(*_container, *_binding, false);
        return *this;
    }

protected:
    Container* _container;
    Binding* _binding;
};

}  // namespace engine::di
