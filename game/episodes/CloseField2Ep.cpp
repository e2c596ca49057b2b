/*
 * Registers the episode 2 catcher with CloseField1Ep as its base, which supplies the press
 * handling.
 */
#include "game/episodes/CloseField2Ep.h"

#include "engine/core/Registry.h"

namespace cellbreak::episodes {

static const engine::Register<CloseField2Ep> kCloseField2Ep(
    "CloseField2Ep", [](engine::TypeBuilder<CloseField2Ep>& t) { t.Base<CloseField1Ep>(); });

}  // namespace cellbreak::episodes
