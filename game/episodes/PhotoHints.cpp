/*
 * Toggles a photo between small and enlarged, with photoOpen, the tap cover and the animator's
 * "play" flag changing together. OnMouseDown opens it; Update watches for the next press, and
 * OnDisable closes a photo still open.
 */
#include "game/episodes/PhotoHints.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace cellbreak::episodes {

void PhotoHints::OnMouseDown() {
    if (photoOpen) return;  // the enlarged photo shrinks on its own step
    engine::Log::Info("OnMouseDown");
    photoOpen = true;
    // Update may run later in the frame of the opening press and would see that press too; the
    // stamp stops it from shrinking the photo at once.
    _openedFrame = engine::Time::frameCount();
    _cover = engine::TapCover::FullScreen();
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("play", true);
}

void PhotoHints::Update() {
    if (!photoOpen || engine::Time::frameCount() == _openedFrame) return;
    if (!engine::Taps::PointerDownThisFrame()) return;
    engine::Log::Info("OnMouseDown");
    Shrink();
}

void PhotoHints::Shrink() {
    photoOpen = false;
    // Dropping the cover lets presses reach the game again.
    _cover.Reset();
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("play", false);
}

void PhotoHints::OnDisable() {
    // A photo that goes (the hall door used them up) leaves the game uncovered.
    if (photoOpen) Shrink();
}

static const engine::Register<PhotoHints> kPhotoHints("PhotoHints",
                                                      [](engine::TypeBuilder<PhotoHints>& t) {
                                                          t.Field("photoOpen",
                                                                  &PhotoHints::photoOpen);
                                                      });

}  // namespace cellbreak::episodes
