#pragma once
// CloseField2Ep: the close catcher of episode 2's inventory, the same catcher as episode 1's
// (CloseField1Ep) under the name the episode's panel carries.

#include "game/episodes/CloseField1Ep.h"

namespace cellbreak::episodes {

class CloseField2Ep : public CloseField1Ep {};

}  // namespace cellbreak::episodes
