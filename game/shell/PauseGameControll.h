#pragma once
// PauseGameControll: the pause panel of the game views and the hero's remarks.
//
// One controller lives across the game views of the three episodes: the first view creates it,
// it survives loads between game views, and it removes itself in the first scene outside them.
// Waking in a view always ends a pause (time scale 1). Pausing is the global time scale: 0
// while the panel is open.
//
// Remarks: on the first frame of a view whose remark has not been said (flag "T" + number
// reads 0) it writes the flag, shows the bubble with the remark's sentence in the current
// language and hides it after 3 s of game time (a pause stretches it). Each remark is said
// once per game.
//
// Back (the key Escape on the desktop, as the back button on a phone): closes what is open on
// top of the view first — the hint dialog or its picture, then a close-up of the view (see
// CloseUps), then the open inventory panel —
// and otherwise opens the pause panel, or closes it when it is open. While a full-screen ad or
// promotion window covers the game, Back belongs to that window and does nothing here.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace cellbreak::shell {

class PauseGameControll : public engine::Component {
public:
    // The pause panel ("PausePanel"), its darkening ("PauseDarkPanel") and the remark bubble
    // ("TextImage", whose first child shows the sentence), found by name when it wakes.
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> PauseDarkPanel;
    engine::Ref<engine::GameObject> TextImage;
    // Cleared when a remark is hidden.
    engine::Ref<engine::GameObject> Target;

    // The live controller, or nullptr.
    static PauseGameControll* instance();

    // Time scale exactly 1: show the panel and its darkening, pause.
    void PauseVoid();
    // Time scale exactly 0: hide them, resume.
    void Resum();
    // Resume, drop the episode-2 photos, cover with the loading screen, load "MenuStart".
    void Menu();
    // The back step above.
    void Back();
    // Waits 3 s of game time, then hides the bubble.
    engine::Routine TextOff();
    // Hides a remark being shown at once (a close-up opening over the view: the bubble would
    // cover its keys); the remark stays said. Nothing when no controller lives.
    static void HideRemark();

    void Awake() override;
    void Update() override;

private:
    engine::GameObject* FindPart(const char* name) const;
};

}  // namespace cellbreak::shell
