/*
 * Handles pause, the back key and the one-time remarks in the game views, from a single object
 * that is carried from view to view. The global time scale is the pause state: 0 is paused, 1 is
 * running, and the panels are switched together with it. Each frame Update first checks that the
 * scene is still a game view, then the back key, then whether the view has a remark not shown yet.
 * A copy waking in a new view clears any pause and then gives way to the live controller.
 */
#include "game/shell/PauseGameControll.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/shell/CloseUps.h"
#include "game/shell/DialogWindowController.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/Remarks.h"
#include "game/shell/SavedKeys.h"
#include "localization/LocalizeString.h"

namespace cellbreak::shell {

namespace {
engine::Ref<PauseGameControll> _instance;
constexpr float kRemarkSeconds = 3.0f;
}  // namespace

PauseGameControll* PauseGameControll::instance() {
    return _instance.Get();
}

engine::GameObject* PauseGameControll::FindPart(const char* name) const {
    // Its own parts first (they may already be hidden), then any active object of that name.
    if (engine::Transform* t = transform().FindDeep(name)) return &t->gameObject();
    return engine::GameObject::Find(name);
}

void PauseGameControll::Awake() {
    // The time scale is global and outlasts a scene load, so every waking copy resets it,
    // including one about to be destroyed.
    engine::Time::SetTimeScale(1);
    PauseDarkPanel = FindPart("PauseDarkPanel");
    PausePanel = FindPart("PausePanel");
    if (PauseDarkPanel) PauseDarkPanel->SetActive(false);
    if (PausePanel) PausePanel->SetActive(false);
    if (_instance && _instance.Get() != this) {
        // The view was entered while paused: the live controller's panel must go with the pause.
        if (_instance->PauseDarkPanel) _instance->PauseDarkPanel->SetActive(false);
        if (_instance->PausePanel) _instance->PausePanel->SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // Only the surviving controller gets here; its bubble stays hidden until a remark needs it.
    TextImage = FindPart("TextImage");
    if (TextImage) TextImage->SetActive(false);
}

void PauseGameControll::Update() {
    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    // This object survives scene loads, so it has to remove itself once the player leaves the game
    // views.
    if (!Remarks::IsGameView(scene)) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
    const Remark* remark = Remarks::ForView(scene);
    if (!remark) return;
    const std::string flag = SavedKeys::RemarkShown(remark->flag);
    if (engine::PlayerPrefs::GetInt(flag) != 0) return;
    // Saved before the bubble is looked up, so the remark counts as shown even when there is no
    // bubble, and later frames stop at the test above.
    engine::PlayerPrefs::SetInt(flag, 1);
    // Cancels the timer of an earlier remark. If one appeared at 0 s and the next at 2 s, the old
    // timer would hide the new one at 3 s, after one second; restarted, it lasts until 5 s.
    StopCoroutine("TextOff");
    engine::GameObject* bubble = TextImage.Get();
    if (!bubble) return;
    bubble->SetActive(true);
    if (bubble->transform().childCount() > 0) {
        // The text is expected on the first child; without a child or a localized string the
        // bubble appears with its text unchanged.
        auto& line = bubble->transform().GetChild(0)->gameObject();
        if (auto* localized = line.GetComponent<localization::LocalizeString>()) {
            localized->key = std::string(remark->key);
            localized->RefreshStrings();
        }
    }
    StartCoroutine("TextOff");
}

engine::Routine PauseGameControll::TextOff() {
    co_await engine::WaitForSeconds(kRemarkSeconds);
    if (TextImage) TextImage->SetActive(false);
    Target.Reset();
}

// Stops the timer as well, so it cannot fire later and hide a newer remark. The saved flag stays
// set, so the hidden remark does not return.
void PauseGameControll::HideRemark() {
    PauseGameControll* self = _instance.Get();
    if (!self) return;
    self->StopCoroutine("TextOff");
    if (self->TextImage) self->TextImage->SetActive(false);
    self->Target.Reset();
}

void PauseGameControll::PauseVoid() {
    // Acts only at normal speed, so a second call while paused changes nothing. Comparing exactly
    // is fine here because this class sets the scale to just 0 or 1.
    if (engine::Time::timeScale() != 1) return;
    if (PausePanel) PausePanel->SetActive(true);
    if (PauseDarkPanel) PauseDarkPanel->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void PauseGameControll::Resum() {
    if (engine::Time::timeScale() != 0) return;
    if (PauseDarkPanel) PauseDarkPanel->SetActive(false);
    if (PausePanel) PausePanel->SetActive(false);
    engine::Time::SetTimeScale(1);
}

// Closes one thing per press, in a fixed order: dialog, pause panel, close-up, inventory; with
// none of them open it pauses. The order matters: a dialog open over a close-up goes first, and
// the close-up needs another press.
void PauseGameControll::Back() {
    if (auto* dialog = DialogWindowController::Instance();
        dialog && dialog->dialogWindow && dialog->dialogWindow->activeInHierarchy()) {
        dialog->CloseWindow();
        return;
    }
    // An ad or promotion window takes the whole screen while it is up; its own close decides.
    const engine::Vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    if (engine::Taps::IsCovered(middle)) return;
    if (PausePanel && PausePanel->activeSelf()) {
        Resum();
        return;
    }
    // Close-ups and the inventory are closed only while time runs. If time is stopped with no
    // pause panel up, the press falls through to PauseVoid, which then does nothing.
    if (engine::Time::timeScale() != 0 && CloseUps::CloseOpen()) return;
    if (engine::GameObject* episode = engine::GameObject::Find("Inventory")) {
        auto* inventory = episode->GetComponent<episodes::EpisodeInventory>();
        if (inventory && inventory->inventoryOpen && engine::Time::timeScale() != 0) {
            inventory->CloseInventoryPanel();
            return;
        }
    }
    PauseVoid();
}

void PauseGameControll::Menu() {
    // Undoes the pause before leaving, since the menu would otherwise start with time stopped.
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* photos = engine::GameObject::Find("Photos"))
        engine::GameObject::Destroy(photos);
    // Opened before the load so that it remembers the game view as the scene to wait out; without
    // a registered screen the menu loads uncovered.
    if (auto* loading = LoadingScreenGlobalController::instance()) loading->OpenLoadingScreen();
    engine::SceneManager::LoadScene("MenuStart");
}

static const engine::Register<PauseGameControll> kPauseGameControll(
    "PauseGameControll", [](engine::TypeBuilder<PauseGameControll>& t) {
        t.Method("PauseVoid", &PauseGameControll::PauseVoid);
        t.Method("Resum", &PauseGameControll::Resum);
        t.Method("Menu", &PauseGameControll::Menu);
        t.Method("Back", &PauseGameControll::Back);
        // Registered as a routine, under the same text that StartCoroutine and StopCoroutine use
        // above.
        t.Routine("TextOff", &PauseGameControll::TextOff);
    });

}  // namespace cellbreak::shell
