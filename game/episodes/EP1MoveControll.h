#pragma once
// EP1MoveControll: the navigation of episode 1, the cell block, the hallway, the storeroom and
// the escape room: EpisodeMoveControll driven with episode 1's graph. The cell block (views 1 to
// 4) loads at once; every other move shows an interstitial first. The way up from the grating
// exists only once the grating lock is open ("GratingLock" = 1); the table of the keypad view
// does nothing while the keypad is open; the stepladder leads up once "CanLoadFinishLevel" = 1.

#include "game/episodes/EpisodeMoveControll.h"

namespace cellbreak::episodes {

class EP1MoveControll : public EpisodeMoveControll {
public:
    // Episode 1's graph.
    const NavigationGraph& Graph() const override;
    // The same table, without a controller (tests, tools).
    static const NavigationGraph& EpisodeGraph();
};

}  // namespace cellbreak::episodes
