/*
 * Registers the episode 3 catcher by name; its press behaviour is inherited entirely from
 * CloseField1Ep.
 */
#include "game/episodes/CloseField3Ep.h"

#include "engine/core/Registry.h"

namespace cellbreak::episodes {

static const engine::Register<CloseField3Ep> kCloseField3Ep(
    "CloseField3Ep", [](engine::TypeBuilder<CloseField3Ep>& t) { t.Base<CloseField1Ep>(); });

}  // namespace cellbreak::episodes
