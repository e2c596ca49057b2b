#pragma once
// EP2MoveControll: the navigation of episode 2, the embassy at night, from the toilet vent to
// the exit: EpisodeMoveControll driven with episode 2's graph. Every move shows an interstitial
// first. The night hallway leads left and right only once its shield is repaired
// ("HallwayElectricShieldNight" = 1); its down arrow stands off-screen while the shield's
// close-up is open ("ElectricShield" at y = 0). The secretary's door leads on once the security
// computer is solved ("SecretaryRoom" = 1), the security door once it was opened with the
// scanned finger ("SecurDoor" = 1), the consul's door once unlocked ("ConsulDoor" = 1). Being in
// "ConsulRoom" marks hint 7 done.

#include "game/episodes/EpisodeMoveControll.h"

namespace cellbreak::episodes {

class EP2MoveControll : public EpisodeMoveControll {
public:
    // Episode 2's graph.
    const NavigationGraph& Graph() const override;
    // The same table, without a controller (tests, tools).
    static const NavigationGraph& EpisodeGraph();

protected:
    void BeforeArrows(const std::string& scene) override;
};

}  // namespace cellbreak::episodes
