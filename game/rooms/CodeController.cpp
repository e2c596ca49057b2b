/*
 * This adapts the shared keypad to the hallway door. The overrides give KeypadLock its rules, its
 * opener and its unlocked test, and Start and Update run the base's part before the door's own.
 * Solved does not touch the door: it closes the panel and saves the key, and Update derives the
 * door and pictures from that key, so a later visit shows the same open state.
 */
#include "game/rooms/CodeController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeMoveControll.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
engine::GameObject* Named(const char* name) {
    return engine::GameObject::FindIncludingInactive(name);
}
}  // namespace

const KeypadLock::Rules& CodeController::KeypadRules() const {
    // A function-local static, because the caller gets a reference that must outlive this call.
    static const Rules rules{kCode, true, true};
    return rules;
}

// Any value but 0 counts as unlocked here, while the pictures in Update change only for exactly 0
// or 1.
bool CodeController::Unlocked() const {
    return PlayerPrefs::GetInt(SavedKeys::Code) != 0;
}

void CodeController::Start() {
    StartKeypad();
    CodeItem = Named("CodeItem");
    NextScene = Named("NextScene");
    Background1 = Named("Background1");
    Background2 = Named("Background2");
    if (NextScene) NextScene->SetActive(false);
}

void CodeController::Update() {
    UpdateKeypad();

    // The open door takes a press without the pause test (as the lock always has).
    if (NextScene && NextScene->activeInHierarchy() && engine::Taps::PressedThisFrame() &&
        engine::Taps::Contains(NextScene.Get(), engine::Taps::PointerWorld())) {
        engine::GameObject* inventory = engine::GameObject::Find("Inventory");
        if (auto* move =
                inventory ? inventory->GetComponent<episodes::EpisodeMoveControll>() : nullptr) {
            // The target view is stored first, since the coroutine is started by name alone and is
            // passed no argument.
            move->currentLevel = kEscapeRoomView;
            move->StartCoroutine("LoadLevelWithDarkEffect");
        }
    }

    // Taken after UpdateKeypad, so it includes a panel opened or closed by that call.
    codestate = Code && Code->activeSelf();

    const int open = PlayerPrefs::GetInt(SavedKeys::Code);
    // The door is switched on only here, after the press test above, so a press counts at the
    // earliest on the frame after the door appears.
    if (open == 1) {
        if (NextScene) NextScene->SetActive(true);
        if (Background1) Background1->SetActive(true);
        if (Background2) Background2->SetActive(true);
    } else if (open == 0) {
        if (NextScene) NextScene->SetActive(false);
        if (Background2) Background2->SetActive(false);
        if (Background1) Background1->SetActive(true);
    }
}

void CodeController::Solved() {
    if (Code) Code->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::Code, 1);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(2), 1);
    engine::Log::Info("Win");
}

static const engine::Register<CodeController> kCodeController(
    "CodeController", [](engine::TypeBuilder<CodeController>& t) { t.Base<KeypadLock>(); });

}  // namespace cellbreak::rooms
