#pragma once
// LoadingTextTranslate: the word for "loading" on the loading screen, in the saved language
// ("Loading...", "Загрузка...", "로딩..."). In the level select it also repeats the load of the
// chapter the player chose (the level select's `loadLevelName`, read when it starts and again
// when it repeats) once per language it writes the text for; outside the level select it
// rewrites the text every frame.

#include <string>

#include "engine/core/Component.h"

namespace cellbreak::shell {

class LoadingTextTranslate : public engine::Component {
public:
    // The language the text was last written for (0 at creation).
    int languageNumber = 0;
    // First scene of the chapter chosen in the level select.
    std::string sceneToLoadName;

    void Start() override;
    void Update() override;

private:
    // In the level select: sceneToLoadName := the level select's loadLevelName.
    void ReadChosenChapter();
};

}  // namespace cellbreak::shell
