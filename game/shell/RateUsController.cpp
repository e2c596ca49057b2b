/*
 * Handles the answers to the rating question for two places with one set of handlers. Each handler
 * compares the active scene's name with kRateUs, then either leaves through LeaveToMenu or closes
 * the window through the MenuNotificationController on the same object. The answers differ in what
 * they leave behind: two of them store RateDontRemain, while "not now" stores nothing and at most
 * sets a static flag. Start stands apart from this and sets the language from the device.
 */
#include "game/shell/RateUsController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Settings.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/MenuNotificationController.h"
#include "game/shell/SavedKeys.h"
#include "localization/LanguageCodes.h"
#include "localization/LanguageManager.h"

namespace cellbreak::shell {

namespace {
constexpr const char* kRateUs = "RateUs";

// The game's store page for the store this build packs (its "storePageUrl", from the store's
// settings), Google Play's page when the build names none.
std::string StorePage() {
    // The second setting is the fallback for the first. The identifier is joined on without a
    // separator, so the setting must end in whatever has to precede it, such as "id=".
    std::string base = engine::Settings::GetString("storePageUrl", engine::Settings::GetString("googlePlayDetailsUrl"));
    if (base.empty()) return "";
    return base + engine::Application::identifier();
}
}  // namespace

void RateUsController::Start() {
    auto& codes = localization::LanguageManager::Instance();
    const int device =
        localization::LanguageCodes::FromSystemLanguage(engine::Application::systemLanguage());
    // A result of 0 skips the change and leaves the current language in force.
    if (device) codes.ChangeLanguage(localization::LanguageCodes::CodeOf(device));
}

void RateUsController::CloseMenuWindow() {
    if (auto* menu = GetComponent<MenuNotificationController>())
        menu->CloseRateWindow();
    else
        engine::Log::Error("RateUsController on '" + gameObject().name() +
                           "': no MenuNotificationController beside it");
}

void RateUsController::LeaveToMenu() {
    // The key is deleted rather than blanked because it is tested for presence.
    engine::PlayerPrefs::DeleteKey(SavedKeys::SavedScene);
    engine::SceneManager::LoadScene("MenuStart");
}

void RateUsController::YesRateWindow() {
    std::string page = StorePage();
    if (page.empty())
        engine::Log::Error(
            "RateUsController: the settings 'storePageUrl' and 'googlePlayDetailsUrl' are empty; no store page to open");
    else
        engine::Application::OpenURL(page);
    // Stored whether or not a page was found above, and before the scene or window goes away.
    engine::PlayerPrefs::SetInt(SavedKeys::RateDontRemain, 1);
    if (engine::SceneManager::GetActiveSceneName() == kRateUs)
        LeaveToMenu();
    else
        CloseMenuWindow();
}

void RateUsController::NoRateWindow() {
    if (engine::SceneManager::GetActiveSceneName() == kRateUs) {
        // The flag is static, so it outlives this object when the menu loads, but it is not
        // written to the store and so does not last past this run.
        MenuNotificationController::rateShowed = true;
        LeaveToMenu();
    } else {
        CloseMenuWindow();
    }
}

void RateUsController::DontRemainWindow() {
    engine::PlayerPrefs::SetInt(SavedKeys::RateDontRemain, 1);
    // The rating scene has no window to close; staying there would leave the player stuck.
    if (engine::SceneManager::GetActiveSceneName() == kRateUs)
        LeaveToMenu();
    else
        CloseMenuWindow();
}

static const engine::Register<RateUsController> kRateUsController(
    "RateUsController", [](engine::TypeBuilder<RateUsController>& t) {
        // These strings are the names the handlers are registered under; Start and the private
        // helpers are not registered.
        t.Method("YesRateWindow", &RateUsController::YesRateWindow);
        t.Method("NoRateWindow", &RateUsController::NoRateWindow);
        t.Method("DontRemainWindow", &RateUsController::DontRemainWindow);
    });

}  // namespace cellbreak::shell
