/*
 * Hides the hint by deactivating the component's own object, and registers HideHint under a string
 * name so that it can be called by that name.
 */
#include "game/episodes/CloseHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace cellbreak::episodes {

void CloseHint::HideHint() {
    gameObject().SetActive(false);
}

static const engine::Register<CloseHint> kCloseHint("CloseHint",
                                                    [](engine::TypeBuilder<CloseHint>& t) {
                                                        t.Method("HideHint", &CloseHint::HideHint);
                                                    });

}  // namespace cellbreak::episodes
