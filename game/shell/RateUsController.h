#pragma once
// RateUsController: the three rating buttons, in the rating scene "RateUs" and in the main
// menu's rating window. Rating opens the game's store page (the setting "googlePlayDetailsUrl"
// followed by the application identifier) and never asks again; "not now" leaves the question
// for a later run; "don't remind" never asks again. In "RateUs" the first two end the story:
// "SavedScene" goes and the menu loads.

#include "engine/core/Component.h"

namespace cellbreak::shell {

class RateUsController : public engine::Component {
public:
    // Rate: store page, never ask again, then leave "RateUs" or close the menu's window.
    void YesRateWindow();
    // Not now: leave "RateUs" (no second offer in this run) or close the menu's window.
    void NoRateWindow();
    // Never ask again; close the menu's window (in "RateUs": leave to the menu).
    void DontRemainWindow();

    void Start() override;

private:
    void CloseMenuWindow();
    void LeaveToMenu();
};

}  // namespace cellbreak::shell
