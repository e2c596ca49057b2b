/*
 * Links one numbered hint to the shared dialog and to the saved flag that retires it, with
 * hintNumber as the key for both. The flag is polled each frame, so the dialog need not call back
 * here.
 */
#include "game/episodes/HintButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/DialogWindowController.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

void HintButton::Update() {
    if (engine::PlayerPrefs::GetInt(shell::SavedKeys::HintUsed(hintNumber)) == 1)
        gameObject().SetActive(false);
}

void HintButton::OpenHint() {
    auto* dialog = shell::DialogWindowController::Instance();
    if (!dialog) {
        engine::Log::Error("HintButton: no hint dialog in this run; hint " +
                           std::to_string(hintNumber) + " cannot be offered");
        return;
    }
    // The picture goes in before OpenWindow, so the window cannot open on one left by another
    // hint's button.
    dialog->hintImage = hintPicture;
    dialog->OpenWindow(hintNumber);
}

static const engine::Register<HintButton> kHintButton(
    "HintButton", [](engine::TypeBuilder<HintButton>& t) {
        t.Field("hintNumber", &HintButton::hintNumber);
        t.Field("hintPicture", &HintButton::hintPicture);
        t.Method("OpenHint", &HintButton::OpenHint);
    });

}  // namespace cellbreak::episodes
