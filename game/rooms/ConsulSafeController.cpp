/*
 * Three saved keys form a chain in which each step unlocks the next: picture aside, safe open,
 * documents taken. Update tests the taps in that order and sets the safe's two pictures from its
 * key between the safe test and the documents test. The picture step alone takes time, so it runs
 * as a coroutine that writes its key at the end.
 */
#include "game/rooms/ConsulSafeController.h"

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/TapFeedback.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
// The wait in PictureIE between starting the slide and saving the key, during which the safe does
// not yet respond.
constexpr float kPictureSeconds = 2.1f;

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void ConsulSafeController::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    SafeClip = engine::Resources::LoadClip("Chapter2/Sound/Safe");
    Picture = Required("Picture");
    PictureAnim = Picture ? Picture->GetComponent<engine::Animator>() : nullptr;
    SafeClosed = Required("SafeClosed");
    SafeOpen = Required("SafeOpen");
    Documents = Required("Documents");
    // The animator has two switches: state2 serves a visit that begins with the picture already
    // aside, while PictureIE sets state1 to play the slide.
    if (PlayerPrefs::GetInt(SavedKeys::PictureState) == 1 && PictureAnim)
        PictureAnim->SetBool("state2", true);
    if (PlayerPrefs::GetInt(SavedKeys::CanFinishEP2) == 1) SetActive(Documents, false);
}

void ConsulSafeController::Update() {
    // This turns true only when PictureIE has finished. A tap on the picture at 10.0 s therefore
    // leaves the safe closed to taps until about 12.1 s.
    const bool pictureAside = PlayerPrefs::GetInt(SavedKeys::PictureState) == 1;
    // The documents lie inside the safe's door: the press that opens the safe must not also take
    // them, unseen. They take presses once the safe stood open at the start of the frame.
    const bool safeWasOpen = SafeOpen && SafeOpen->activeSelf();
    if (Picture && engine::Taps::IsTapped(Picture.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::PictureState) == 0)
        StartCoroutine("PictureIE");

    if (SafeClosed && engine::Taps::IsTapped(SafeClosed.Get()) && pictureAside) {
        // The sound and the sparkle depend on the key still being 0, so they come only with the
        // tap that first opens the safe.
        if (PlayerPrefs::GetInt(SavedKeys::SafeState) == 0) {
            if (ThisSource) {
                ThisSource->clip = SafeClip;
                ThisSource->Play();
            }
            episodes::TapFeedback::Celebrate(SafeClosed.Get());
        }
        SetActive(SafeClosed, false);
        SetActive(SafeOpen, true);
        PlayerPrefs::SetInt(SavedKeys::SafeState, 1);
    }

    const int safe = PlayerPrefs::GetInt(SavedKeys::SafeState);
    // The key was written just above, so this agrees with the switch made there. A value other
    // than 0 or 1 leaves both pictures alone.
    if (safe == 0 || safe == 1) {
        SetActive(SafeClosed, safe == 0);
        SetActive(SafeOpen, safe == 1);
    }

    // On the frame that opens the safe, safeWasOpen is false although SafeOpen is now active, so
    // the documents ignore that press; on the next frame both are true. The first test also guards
    // the SafeOpen pointer that is dereferenced after it.
    if (safeWasOpen && SafeOpen->activeSelf() && Documents &&
        engine::Taps::IsTapped(Documents.Get()) && pictureAside) {
        Documents->SetActive(false);
        PlayerPrefs::SetInt(SavedKeys::CanFinishEP2, 1);
    }
}

engine::Routine ConsulSafeController::PictureIE() {
    if (PictureAnim) PictureAnim->SetBool("state1", true);
    co_await engine::WaitForSeconds(kPictureSeconds);
    PlayerPrefs::SetInt(SavedKeys::PictureState, 1);
}

static const engine::Register<ConsulSafeController> kConsulSafeController(
    "ConsulSafeController", [](engine::TypeBuilder<ConsulSafeController>& t) {
        t.Routine("PictureIE", &ConsulSafeController::PictureIE);
    });

}  // namespace cellbreak::rooms
