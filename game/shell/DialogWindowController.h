#pragma once
// DialogWindowController: the hint dialog. A hint button sets `hintImage` and calls
// OpenWindow(hintNumber): the dialog pauses the game and offers the hint for a rewarded video
// (ask mode: Yes / No). Yes with no video ready turns it into a refusal with only OK (result
// mode); Yes with a video hands over to the ads facade, which closes the dialog, plays the
// video and, when the reward is earned, calls ReOpen and ShowHintInvoke: 0.5 s of game time
// later the hint picture shows, with its tweens replayed. A video closed without the reward
// leaves the dialog closed.
//
// A hint paid for in this run opens straight to its picture the next time (the ten per-hint
// flags, all clear when the dialog starts).
//
// One dialog lives across all scenes; later copies remove themselves. Texts come from the
// code-addressed tables ("HintOffer", "HintRefuse"), in the language the player sees in every
// other text (the game tables' language), in the offer, on the buttons and in the refusal alike.

#include <array>
#include <memory>

#include "ads/IHintDialog.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace cellbreak::shell {

class DialogWindowController : public engine::Component,
                               public VantaSubmodules::VantaCommon::AdsService::IHintDialog {
public:
    // The whole dialog, the offer frame (text and buttons) and the hint picture's frame.
    engine::Ref<engine::GameObject> dialogWindow;
    engine::Ref<engine::GameObject> hintDialogActiveFrame;
    engine::Ref<engine::GameObject> hintImageObject;
    // The image on the picture's frame, and the picture to show there.
    engine::Ref<engine::Image> hintImagePlace;
    std::shared_ptr<engine::Sprite> hintImage;
    // Found under "DialogBack" of the dialog when it starts.
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::GameObject> dialogYesButton, dialogNoButton, dialogOKButton;

    // The live dialog, or nullptr.
    static DialogWindowController* Instance();

    // Offers hint hintNumber (1..10) with the picture set in hintImage; pauses the game.
    void OpenWindow(int hintNumber);
    // Yes: refusal without a video, else the facade plays one.
    void YesButton();
    // No and OK: close.
    void NoButton();
    void OKButton();
    // Hides everything, readies the offer frame for next time, resumes game time.
    void CloseWindow() override;
    // Shows the dialog again without the offer frame (after an earned reward).
    void ReOpen() override;
    // ShowHint after 0.5 s of game time (after an earned reward).
    void ShowHintInvoke() override;
    // Shows hintImage on the picture's frame and replays its tweens.
    void ShowHint();
    // Switch the code-addressed tables to "en", "ru", "ko".
    void LanguageENG();
    void LanguageRU();
    void LanguageKR();

    // Whether the hint of that number was paid for in this run.
    bool IsHintPaid(int hintNumber) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindParts();
    void AskMode(bool ask);
    // Switches the code-addressed tables to the game tables' language (the device's when no
    // table is loaded) and retakes the buttons' words in it.
    void SpeakPlayersLanguage();
    static void RefreshLabels(engine::Transform& t);

    std::array<bool, 10> _hintPaid{};
    int _offeredHint = 0;
};

}  // namespace cellbreak::shell
