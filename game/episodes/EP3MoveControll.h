#pragma once
// EP3MoveControll: the navigation of episode 3, from the room with the radio through the
// laboratory and the blown exit door to the roof: EpisodeMoveControll driven with episode 3's
// graph. Every move shows an interstitial first. The laboratory corridor opens once the radio
// has called for help ("OpenLaba" = 1); the broken door of the first room leads in once
// "EP3DoorOpen" = 1; the laboratory's third room once its door has its handle ("Lab3Door" = 1);
// the exit once the door is blown up ("ExitDoorState" = 1). The roof's last arrow marks the
// episode finished at once ("Episode3IsFinish" = 1) and, after the interstitial, opens the
// loading screen and loads the closing comic "Comics2".

#include "game/episodes/EpisodeMoveControll.h"

namespace cellbreak::episodes {

class EP3MoveControll : public EpisodeMoveControll {
public:
    // Episode 3's graph.
    const NavigationGraph& Graph() const override;
    // The same table, without a controller (tests, tools).
    static const NavigationGraph& EpisodeGraph();
};

}  // namespace cellbreak::episodes
