// Pictures of every promotion window kind in the three languages' locales, for people to look
// at: runs only when CROSSPROMO_SCREENSHOT_DIR names a folder, and writes one PNG per window
// and locale there (drawn by the SDL renderer without a display).

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/RenderList.h"
#include "engine/core/Screen.h"
#include "tests/crosspromo/CrossPromoFixture.h"

namespace crosspromo_testing {
namespace {

class CrossPromoScreenshots : public CrossPromoViewFixture {};

TEST_F(CrossPromoScreenshots, EveryWindowKindInEachLanguage) {
    const char* dir = std::getenv("CROSSPROMO_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "set CROSSPROMO_SCREENSHOT_DIR to write the pictures";
    std::filesystem::create_directories(dir);
    struct Locale {
        const char* code;
        const char* game;
    } locales[] = {{"en-US", "vault-runner"}, {"ru-RU", "lantern-keep"}, {"ko-KR", "tidewatch"}};
    const char* windows[] = {"CrossPromoReward_1", "CrossPromoReward_2",
                             "CrossPromoRewardedInterstitial", "CrossPromoInterstitial"};
    for (const Locale& l : locales) {
        Boot(CELLBREAK_CONTENT_DIR, {l.game});
        engine::Application::info().defaultLocale = l.code;
        auto shot = [&](const std::string& name) {
            std::string file = std::string(dir) + "/" + name + "_" + l.code + ".png";
            EXPECT_TRUE(engine::sdl::RenderToPng(engine::RenderList::Collect(),
                                                 engine::Screen::width(), engine::Screen::height(),
                                                 file))
                << file;
        };
        for (const char* name : windows) {
            auto* window = Get<CrossPromo::CrossPromoAdsWindow>(name);
            ASSERT_NE(window, nullptr) << name;
            window->Init(nullptr, nullptr);
            window->Show();
            Seconds(4);  // mid-way for the rewarded kinds, grown close button for the interstitial
            shot(std::string(name) + "_4s");
            Seconds(7);
            shot(name);
            window->Skip();
            Frames(1);
        }
        auto* bottom = Get<CrossPromo::CrossPromoAdsWindow>("CrossPromoBanner_Bottom");
        bottom->Init(nullptr, nullptr);
        bottom->Show();
        view->ShowBanner();
        Frames(2);
        shot("CrossPromoBanners");
        view->HideBanner();
        TearDown();
    }
    // The narrowest (4:3) and widest (2.2:1) screens the game is drawn for.
    for (int width : {960, 1584}) {
        Boot();
        engine::Screen::SetSize(width, 720);
        view->ShowReward([](bool) {});
        view->ShowBanner();
        Seconds(11);
        EXPECT_TRUE(engine::sdl::RenderToPng(engine::RenderList::Collect(), width, 720,
                                             std::string(dir) + "/Reward_" + std::to_string(width) + "x720.png"));
        Open()->Skip();
        engine::Screen::SetSize(1280, 720);
        TearDown();
    }
}

}  // namespace
}  // namespace crosspromo_testing
