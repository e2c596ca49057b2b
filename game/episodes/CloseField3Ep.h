#pragma once
// CloseField3Ep: the close catcher of episode 3's inventory, the panel's child "CloseField"; it
// behaves as episode 1's (a press outside the open panel closes it while items take taps).

#include "game/episodes/CloseField1Ep.h"

namespace cellbreak::episodes {

class CloseField3Ep : public CloseField1Ep {};

}  // namespace cellbreak::episodes
