#pragma once
// MenuNotificationController: the rating offer of the main menu and its two outside links.
//
// When the menu opens it offers the rating window at most once per run of the application:
// only to a player who has entered episode 1 ("NotFirstLaunch"), never after the player rated
// or declined for good ("RateDontRemain"), and never in a run whose first menu opening came
// before that first visit. The links (video walkthrough, privacy policy) are settings
// ("videoWalkthroughUrl", "privacyPolicyUrl").

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
}

namespace cellbreak::shell {

class MenuNotificationController : public engine::Component {
public:
    // The rating window and the menu's canvas (raised above the rest while the window is up).
    engine::Ref<engine::GameObject> RateusWindow;
    engine::Ref<engine::Canvas> mainCanvas;
    // The window was offered, or its offer passed over, in this run.
    static bool rateShowed;

    void OpenRateWindow();
    void CloseRateWindow();
    // Opens the video walkthrough in the system browser.
    void OpenYoutubeSolution();
    // Opens the privacy policy in the system browser.
    void BtnPrivacyPolicy();

    void Start() override;
};

}  // namespace cellbreak::shell
