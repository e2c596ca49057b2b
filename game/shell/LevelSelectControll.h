#pragma once
// LevelSelectControll: the level select ("LevelSelect"), on the object "LevelSelectController".
// Three chapters: chapter 1 always open, chapter 2 open once episode 1 is finished, chapter 3
// once episode 2 is finished; a badge marks each finished episode. English and Korean share the
// English chapter set; Russian has its own. Opening the scene makes it the place to continue
// in, and the chapter buttons only work 0.4 s after it opened.
//
// Unlike the main menu, the device language wins here only when it is English, Korean or
// Russian; any other leaves the saved language, and a "Language" of 0 shows no chapters.
// The sound buttons only write "Sound"; the main menu applies it to the volume.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

namespace cellbreak::shell {

class LevelSelectControll : public engine::Component {
public:
    // Looked up by their names when the scene starts.
    engine::Ref<engine::GameObject> Chapter1Eng, Chapter2EngOpen, Chapter2EngClose, Chapter3EngOpen,
        Chapter3EngClose;
    engine::Ref<engine::GameObject> Chapter1Rus, Chapter2RusOpen, Chapter2RusClose, Chapter3RusOpen,
        Chapter3RusClose;
    engine::Ref<engine::GameObject> Ep1Finish, Ep2Finish, Ep3Finish;
    engine::Ref<engine::GameObject> SoundOn, SoundOff;
    // The six chapter buttons (non-interactive in the scene until the unlock).
    engine::Ref<engine::Button> firstLevelOpenRU, secondLevelOpenRU, thirdLevelOpenRU;
    engine::Ref<engine::Button> firstLevelOpenEN, secondLevelOpenEN, thirdLevelOpenEN;
    // First scene of the chapter the player chose (read by the loading text).
    std::string loadLevelName;

    void LoadChapter1();
    void LoadChapter2();
    void LoadChapter3();
    // Back to the main menu (no loading screen).
    void BackToMenu();
    void LanguageENG();
    void LanguageRU();
    void LanguageKR();
    // The sound-on button switches the sound off, the sound-off button on.
    void SoundON();
    void SoundOFF();
    void ExitGame();
    // Logs "dont forget".
    void AchievementMenu();
    void ShowLoadingScreen();
    // Makes the six chapter buttons interactive.
    void UnlockLevelButtons();

    void Start() override;
    void Update() override;

private:
    void SetLanguage(int language);
    // Loads the string table of the saved "Language".
    void LoadTable();
    void LoadChapter(const char* scene);
};

}  // namespace cellbreak::shell
