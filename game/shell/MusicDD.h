#pragma once
// MusicDD: the one music player. The first scene that carries it creates it; it survives every
// later scene load and later copies remove themselves. Scenes pick its track with ChangeClip;
// the main menu restarts `clip1` whenever it opens.

#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace engine {
class AudioSource;
}

namespace cellbreak::shell {

class MusicDD : public engine::Component {
public:
    // The player's own audio source (taken from its object when it wakes).
    engine::Ref<engine::AudioSource> MenuSource;
    // Music tracks: clip1 the menu track; clip3 is carried but no scene logic uses it.
    std::shared_ptr<engine::AudioClip> clip1, clip2, clip3;

    // The live player, or nullptr.
    static MusicDD* instance();
    // Gives the player's source clip and plays it from the beginning.
    void PlayFromStart(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
};

}  // namespace cellbreak::shell
