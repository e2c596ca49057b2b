#pragma once
// ChangeClip: the music track a scene wants. When the scene starts it switches the music
// player to `choosedClip` if that is the player's clip1 or clip2 and not already the current
// track; a scene that wants the track already playing lets it play on without a restart.

#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace cellbreak::shell {

class ChangeClip : public engine::Component {
public:
    // The track this scene wants (one of the player's clips).
    std::shared_ptr<engine::AudioClip> choosedClip;

    void Start() override;
};

}  // namespace cellbreak::shell
