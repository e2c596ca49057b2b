/*
 * Runs the hint dialog as a small state machine over three objects: the window, the offer frame
 * and the picture frame. OpenWindow remembers the hint number and shows either the offer or, for a
 * paid hint, the picture; the buttons then close the window, turn the offer into a refusal or pass
 * control to the ads facade. The facade comes back through the IHintDialog interface that Awake
 * registers. CloseWindow restores the state the next OpenWindow relies on, including the time
 * scale.
 */
#include "game/shell/DialogWindowController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ShellAds.h"
#include "localization/LanguageCodes.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"
#include "localization/SmartLocalizeString.h"

namespace cellbreak::shell {

using VantaSubmodules::VantaCommon::AdsService::IHintDialog;

namespace {

engine::Ref<DialogWindowController> registered;
constexpr float kHintDelay = 0.5f;

// Replays every tween (rotation, scale) of obj from its beginning.
void Replay(engine::GameObject* obj) {
    // Null is accepted, so callers can pass an unset reference's Get() directly.
    if (!obj) return;
    for (auto* tween : obj->GetComponents<engine::Tweener>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

DialogWindowController* DialogWindowController::Instance() {
    return registered.Get();
}

void DialogWindowController::Awake() {
    // A later copy leaves before SetInstance, so the facade keeps talking to the first dialog.
    if (registered && registered.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    registered = this;
    IHintDialog::SetInstance(this);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void DialogWindowController::Start() {
    FindParts();
}

void DialogWindowController::OnDestroy() {
    // A removed copy gets here too; the check keeps it from unregistering the surviving dialog.
    if (IHintDialog::Instance() == this) IHintDialog::SetInstance(nullptr);
}

// Looks up the text and the buttons by their path under dialogWindow. A missing part is logged and
// its reference stays empty, which the SetActive helper and the text checks tolerate.
void DialogWindowController::FindParts() {
    engine::GameObject* window = dialogWindow.Get();
    if (!window) {
        engine::Log::Error("DialogWindowController on '" + gameObject().name() +
                           "': 'dialogWindow' is not set");
        return;
    }
    auto part = [window](const char* path) -> engine::GameObject* {
        engine::Transform* t = window->transform().Find(path);
        if (!t)
            engine::Log::Error(std::string("DialogWindowController: no '") + path + "' under '" +
                               window->name() + "'");
        return t ? &t->gameObject() : nullptr;
    };
    if (auto* text = part("DialogBack/Text")) dialogText = text->GetComponent<engine::Text>();
    dialogYesButton = part("DialogBack/YesButton");
    dialogNoButton = part("DialogBack/NoButton");
    dialogOKButton = part("DialogBack/OKButton");
}

// Yes and No are shown together and OK is their opposite, so the player sees either a question or
// a message to confirm.
void DialogWindowController::AskMode(bool ask) {
    SetActive(dialogYesButton, ask);
    SetActive(dialogNoButton, ask);
    SetActive(dialogOKButton, !ask);
}

void DialogWindowController::OpenWindow(int hintNumber) {
    // dialogText doubles as the sign that FindParts has run, as Start may not have been called
    // yet.
    if (!dialogText) FindParts();  // opened in the frame the dialog woke in
    // Has to come before GetTextValue below, which reads from the language chosen here.
    SpeakPlayersLanguage();
    // Kept until the next OpenWindow and not cleared by CloseWindow: the facade closes the dialog
    // before the video, and ShowHintInvoke still needs the number afterwards.
    _offeredHint = hintNumber;
    SetActive(dialogWindow, true);
    // A paid hint returns before the time scale is touched, so game time keeps running behind its
    // picture.
    if (IsHintPaid(hintNumber)) {
        ShowHint();
        return;
    }
    SetActive(hintDialogActiveFrame, true);
    if (dialogText)
        dialogText->text = localization::LanguageManager::Instance().GetTextValue("HintOffer");
    AskMode(true);
    Replay(hintDialogActiveFrame.Get());
    engine::Time::SetTimeScale(0);
}

void DialogWindowController::SpeakPlayersLanguage() {
    // The dialog speaks the language of every other text the player sees: the game tables'
    // language (which follows the saved choice), not the device's. Only where no game table
    // has been loaded does the device language decide.
    int language = 0;
    // A loaded table is recognised by comparing its prefix with that of each supported language;
    // with no manager or no match, language stays 0 and the device decides.
    if (auto* manager = localization::LocalizationManager::Instance())
        for (int l : {localization::LanguageCodes::English, localization::LanguageCodes::Russian,
                      localization::LanguageCodes::Korean})
            if (manager->prefix == localization::LanguageCodes::PrefixOf(l)) language = l;
    if (!language)
        language =
            localization::LanguageCodes::FromSystemLanguage(engine::Application::systemLanguage());
    switch (language) {
        case localization::LanguageCodes::English:
            LanguageENG();
            break;
        case localization::LanguageCodes::Korean:
            LanguageKR();
            break;
        case localization::LanguageCodes::Russian:
            LanguageRU();
            break;
        // With neither a game table nor a supported device language, the tables and labels stay as
        // they are.
        default:
            return;
    }
    // The buttons' words were taken when the dialog started, perhaps in another language.
    if (engine::GameObject* window = dialogWindow.Get()) RefreshLabels(window->transform());
}

// Walks the whole tree below t depth first, so a label is refreshed however deeply it is nested.
void DialogWindowController::RefreshLabels(engine::Transform& t) {
    for (auto* label : t.gameObject().GetComponents<localization::SmartLocalizeString>())
        label->Refresh();
    for (engine::Transform* child : t.children()) RefreshLabels(*child);
}

// The refusal only swaps the text and the buttons: the game stays paused until OK closes the
// window. With a video ready the offer frame is hidden first and the facade takes over from there.
void DialogWindowController::YesButton() {
    SpeakPlayersLanguage();
    if (!ShellAds::RewardIsReady()) {
        if (dialogText)
            dialogText->text = localization::LanguageManager::Instance().GetTextValue("HintRefuse");
        AskMode(false);
        return;
    }
    SetActive(hintDialogActiveFrame, false);
    ShellAds::SetRewardAndCloseAdsWindow();
}

void DialogWindowController::NoButton() {
    CloseWindow();
}

void DialogWindowController::OKButton() {
    CloseWindow();
}

// The picture frame is hidden here because OpenWindow does not hide it; otherwise the next offer
// would open with the old picture still showing. The time scale is set to 1, not to the value it
// had before the dialog opened.
void DialogWindowController::CloseWindow() {
    SetActive(hintImageObject, false);
    SetActive(hintDialogActiveFrame, true);
    SetActive(dialogWindow, false);
    engine::Time::SetTimeScale(1);
}

// Leaves the time scale alone. CloseWindow has set it back to 1 before the video, which lets the
// delay in ShowHintInvoke run; at 0 the picture would not come.
void DialogWindowController::ReOpen() {
    SetActive(dialogWindow, true);
    SetActive(hintDialogActiveFrame, false);
}

void DialogWindowController::ShowHintInvoke() {
    // Only the facade calls this, after an earned reward: the offered hint is paid for.
    if (_offeredHint >= 1 && _offeredHint <= static_cast<int>(_hintPaid.size()))
        _hintPaid[_offeredHint - 1] = true;
    SetActive(hintDialogActiveFrame, false);
    // Called by name, so the string has to match the method name registered at the end of the
    // file.
    Invoke("ShowHint", kHintDelay);
}

void DialogWindowController::ShowHint() {
    // Takes hintImage as it is at this moment, so the hint's owner has to set it before calling
    // OpenWindow. The frame is made active before its tweens are replayed.
    if (auto* place = hintImagePlace.Get()) place->sprite = hintImage;
    SetActive(hintImageObject, true);
    SetActive(hintDialogActiveFrame, false);
    Replay(hintImageObject.Get());
}

bool DialogWindowController::IsHintPaid(int hintNumber) const {
    // The range test comes first and guards the array access: 0 or 11 gives false, so such a hint
    // is offered as unpaid.
    return hintNumber >= 1 && hintNumber <= static_cast<int>(_hintPaid.size()) &&
           _hintPaid[hintNumber - 1];
}

void DialogWindowController::LanguageENG() {
    localization::LanguageManager::Instance().ChangeLanguage("en");
}
void DialogWindowController::LanguageRU() {
    localization::LanguageManager::Instance().ChangeLanguage("ru");
}
void DialogWindowController::LanguageKR() {
    // These tables know Korean as "ko", unlike the KR in the method's name.
    localization::LanguageManager::Instance().ChangeLanguage("ko");
}

static const engine::Register<DialogWindowController> kDialogWindowController(
    "DialogWindowController", [](engine::TypeBuilder<DialogWindowController>& t) {
        t.Field("dialogWindow", &DialogWindowController::dialogWindow);
        t.Field("hintDialogActiveFrame", &DialogWindowController::hintDialogActiveFrame);
        t.Field("hintImageObject", &DialogWindowController::hintImageObject);
        t.Field("hintImagePlace", &DialogWindowController::hintImagePlace);
        t.Field("hintImage", &DialogWindowController::hintImage);
        t.Method("YesButton", &DialogWindowController::YesButton);
        t.Method("NoButton", &DialogWindowController::NoButton);
        t.Method("OKButton", &DialogWindowController::OKButton);
        t.Method("CloseWindow", &DialogWindowController::CloseWindow);
        t.Method("ReOpen", &DialogWindowController::ReOpen);
        t.Method("ShowHintInvoke", &DialogWindowController::ShowHintInvoke);
        t.Method("ShowHint", &DialogWindowController::ShowHint);
        t.Method("LanguageENG", &DialogWindowController::LanguageENG);
        t.Method("LanguageRU", &DialogWindowController::LanguageRU);
        t.Method("LanguageKR", &DialogWindowController::LanguageKR);
    });

}  // namespace cellbreak::shell
