/*
 * Pointer clicks and calls by method name from scene content both go through Click(), so the state
 * check in it covers both.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(*this);
}

static const Register<Button> kButton("Button", [](TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Method("Click", &Button::Click);
});

}  // namespace engine
