/*
 * Compares the scene's wanted track with the one in the shared music player and restarts the
 * player only when they differ.
 */
#include "game/shell/ChangeClip.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "game/shell/MusicDD.h"

namespace cellbreak::shell {

void ChangeClip::Start() {
    MusicDD* player = MusicDD::instance();
    // An empty choosedClip must stop here, or it would equal a player clip that is empty too.
    if (!player || !player->MenuSource || !choosedClip) return;
    const auto& current = player->MenuSource->clip;
    // Clips are shared per resource path, so the same track is the same object.
    if (choosedClip == player->clip1 && current != player->clip1)
        player->PlayFromStart(player->clip1);
    else if (choosedClip == player->clip2 && current != player->clip2)
        player->PlayFromStart(player->clip2);
}

// Registers the field by name so that a scene can supply the track.
static const engine::Register<ChangeClip> kChangeClip("ChangeClip",
                                                      [](engine::TypeBuilder<ChangeClip>& t) {
                                                          t.Field("choosedClip",
                                                                  &ChangeClip::choosedClip);
                                                      });

}  // namespace cellbreak::shell
