/*
 * Decides at menu start whether to show the rating window, and opens two links whose addresses
 * come from the settings. Two saved flags and the static rateShowed feed the decision; the static
 * outlives the menu scene, so coming back to the menu does not repeat the offer. Opening and
 * closing the window also moves the main canvas up and down in the sorting order.
 */
#include "game/shell/MenuNotificationController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Settings.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

bool MenuNotificationController::rateShowed = false;

namespace {

// An empty setting is logged by its key and nothing is opened.
void OpenSetting(const char* key) {
    std::string url = engine::Settings::GetString(key);
    if (url.empty()) {
        engine::Log::Error(std::string("MenuNotificationController: the setting '") + key +
                           "' is empty; nothing to open");
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace

void MenuNotificationController::Start() {
    using engine::PlayerPrefs;
    // Passing the offer over also uses it up. On a first launch NotFirstLaunch is not 1, so
    // rateShowed turns true; when the player returns from episode 1 in the same run the flag is 1,
    // but the last test fails and the window waits for the next run.
    if (PlayerPrefs::GetInt(SavedKeys::RateDontRemain) == 0 &&
        PlayerPrefs::GetInt(SavedKeys::NotFirstLaunch) == 1 && !rateShowed)
        OpenRateWindow();
    else
        rateShowed = true;
}

// Does not test rateShowed itself, so a direct call shows the window again.
void MenuNotificationController::OpenRateWindow() {
    if (RateusWindow) RateusWindow->SetActive(true);
    rateShowed = true;
    if (mainCanvas) mainCanvas->sortingOrder = 2;
}

// Leaves rateShowed true and saves nothing, so closing alone does not stop the offer in a later
// run.
void MenuNotificationController::CloseRateWindow() {
    if (RateusWindow) RateusWindow->SetActive(false);
    if (mainCanvas) mainCanvas->sortingOrder = 0;
}

void MenuNotificationController::OpenYoutubeSolution() {
    OpenSetting("videoWalkthroughUrl");
}

void MenuNotificationController::BtnPrivacyPolicy() {
    OpenSetting("privacyPolicyUrl");
}

static const engine::Register<MenuNotificationController> kMenuNotificationController(
    "MenuNotificationController", [](engine::TypeBuilder<MenuNotificationController>& t) {
        t.Field("RateusWindow", &MenuNotificationController::RateusWindow);
        t.Field("mainCanvas", &MenuNotificationController::mainCanvas);
        t.Method("OpenRateWindow", &MenuNotificationController::OpenRateWindow);
        t.Method("CloseRateWindow", &MenuNotificationController::CloseRateWindow);
        t.Method("OpenYoutubeSolution", &MenuNotificationController::OpenYoutubeSolution);
        t.Method("BtnPrivacyPolicy", &MenuNotificationController::BtnPrivacyPolicy);
    });

}  // namespace cellbreak::shell
