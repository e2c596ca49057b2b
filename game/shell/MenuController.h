#pragma once
// MenuController: the buttons of the main menu ("MenuStart"): new game, continue, language,
// sound, quit.
//
// When the menu opens: first-run defaults; the device's language (English for any language
// other than English, Russian and Korean) becomes the saved one, whatever was stored; the music
// player restarts its first track; Continue hides for the life of the menu when there is no
// "SavedScene". Every frame the buttons show the pictures of the saved language and the saved
// "Sound" becomes the global listener volume (the only place where it does).
//
// Development builds: the space bar erases the whole saved state.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace cellbreak::shell {

class MenuController : public engine::Component {
public:
    // The logo (an object with an image) and its picture per language.
    engine::Ref<engine::GameObject> Logo;
    std::shared_ptr<engine::Sprite> Sprite1, Sprite2, Sprite3;
    // The New game and Continue buttons and their pictures per language.
    engine::Ref<engine::GameObject> newGameGo, continueGo;
    std::shared_ptr<engine::Sprite> newGameEng, newGameRu, newGameKr;
    std::shared_ptr<engine::Sprite> continueEng, continueRu, continueKr;
    // The sound toggle and its two pictures.
    engine::Ref<engine::GameObject> soundButton;
    std::shared_ptr<engine::Sprite> soundOn, soundOff;

    // Resets the saved state for a new game and goes to the level select.
    void NewGame();
    // Goes back to the saved view, 0.2 s later, behind the loading screen.
    void Continued();
    // The second half of Continued.
    void StartLoadContinueScene();
    // Language buttons.
    void LanguageENG();
    void LanguageRU();
    void LanguageKR();
    // Toggles the saved "Sound".
    void SoundChange();
    // Quits the application.
    void ExitGame();
    // Logs "dont forget".
    void AchievementMenu();

    void Start() override;
    void Update() override;

private:
    void SetLanguage(int language);
    void ApplyDeviceLanguage();
    void ShowLanguage(int language);
};

}  // namespace cellbreak::shell
