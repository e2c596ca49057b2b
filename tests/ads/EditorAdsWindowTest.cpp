// The development placeholder window and the scripted "ad close" over the window registry:
// the close button waits in real time, Close reports true and Skip false, and "ad close"
// taps the close control through real input once it works.

#include <gtest/gtest.h>

#include "ads/EditorAdsWindow.h"
#include "ads/FullscreenAdWindows.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

using AdsService::EditorAdsWindow;
using AdsService::FullscreenAdWindows;

// Builds a scene around one placeholder window whose ad type number is spliced into the JSON. The
// window starts inactive, so Show has to open it. The Overlay canvas also starts inactive; its
// sortingOrder of 10 and its full-size image put it over the whole window once a test turns it on.
std::string WindowScene(int adsType) {
    return R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Placeholder", "active": false,
       "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      {"type": "Image", "color": [0.1, 0.1, 0.1, 0.9]},
                      {"type": "EditorAdsWindow", "_adsType": )" +
           std::to_string(adsType) + R"(, "_progressBar": "Placeholder/Bar",
                       "_closeButton": "Placeholder/Close", "_linkText": "Placeholder/Link"}],
       "children": [
         {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [600, 20]}, {"type": "Image"}]},
         {"name": "Close", "components": [{"type": "RectTransform", "anchoredPosition": [500, 260], "sizeDelta": [120, 60]},
                                          {"type": "Image"},
                                          {"type": "Button", "onClick": [{"target": "Placeholder", "method": "Close"}]}]},
         {"name": "Skip", "components": [{"type": "RectTransform", "anchoredPosition": [-500, 260], "sizeDelta": [120, 60]},
                                         {"type": "Image"},
                                         {"type": "Button", "onClick": [{"target": "Placeholder", "method": "Skip"}]}]},
         {"name": "Link", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [300, 40]},
                                         {"type": "Text", "text": "maker's site", "color": [0, 0, 0, 1]}]}]}]},
      {"name": "Overlay", "active": false, "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
        {"name": "OverlayBg", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                             {"type": "Image", "color": [0, 0, 0, 0.5]}]}]}]})";
}

class AdsEditorAdsWindowTest : public ::testing::Test {
protected:
    void Open(int adsType) {
        game.game.Scene("Placeholder", WindowScene(adsType));
        game.Boot();
        // Keeps the link test from opening a real browser. The address is still recorded, so it
        // can be checked afterwards.
        engine::Application::info().openUrls = false;
        ASSERT_TRUE(game.game.rt().LoadScene("Placeholder"));
        // The window's object is inactive in the scene, so a search limited to active objects
        // would miss it.
        window = engine::GameObject::FindIncludingInactive("Placeholder")
                     ->GetComponent<EditorAdsWindow>();
        ASSERT_NE(window, nullptr);
        // The two callbacks record what the window reports: link clicks are counted, and each
        // closing adds its bool to results. The size of results therefore also reveals a double
        // report.
        window->Init([this] { ++linkClicks; }, [this](bool r) { results.push_back(r); });
        window->Show();
        game.Steps(1);
    }
    // Both values are global and would carry over into later tests.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Application::info().openUrls = true;
    }
    // CloseShowing receives a way to run frames, because it may have to wait for the close control
    // and then let the press be processed. It returns whether a window was closed.
    bool CloseByScript() {
        return FullscreenAdWindows::CloseShowing([this] { game.Steps(1); });
    }

    AdsGame game;
    EditorAdsWindow* window = nullptr;
    std::vector<bool> results;
    int linkClicks = 0;
};

TEST_F(AdsEditorAdsWindowTest, RewardPlaceholderClosesOnlyAfterTwoRealSeconds) {
    Open(static_cast<int>(AdsType::Reward));
    engine::Time::SetTimeScale(0);  // real time: the pause does not hold it
    EXPECT_TRUE(window->IsFullscreenWindowShowing());
    EXPECT_FALSE(window->IsCloseControlReady());
    // Click invokes the button's handler directly, without input or hit testing, so this checks
    // that Close itself refuses to act too early.
    window->CloseControl()->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(results.empty()) << "the close button does not work yet";
    // With the frame from Open this is 101 frames, about 1.68 s, so the two seconds are not over.
    // The next 25 bring it to 126 frames, or 2.1 s.
    game.Steps(100);
    EXPECT_FALSE(window->IsCloseControlReady());
    game.Steps(25);
    EXPECT_TRUE(window->IsCloseControlReady());
    // A full progress bar is a horizontal scale of 1, reached together with the close control
    // becoming ready.
    EXPECT_FLOAT_EQ(engine::GameObject::FindIncludingInactive("Bar")->transform().localScale().x,
                    1);
    EXPECT_TRUE(CloseByScript());
    // A single true also shows that the early click left no report behind.
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(window->IsFullscreenWindowShowing());
    EXPECT_FALSE(CloseByScript()) << "nothing is up any more";
}

TEST_F(AdsEditorAdsWindowTest, ScriptedCloseWaitsForTheCloseControlByItself) {
    Open(static_cast<int>(AdsType::Interstitial));
    long long before = engine::Time::frameCount();
    EXPECT_TRUE(CloseByScript());
    // At 60 frames per second 0.75 s is 45 frames. The bound of 40 leaves room for the frame
    // already run in Open and for rounding.
    EXPECT_GE(engine::Time::frameCount() - before, 40) << "0.75 s of frames passed first";
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdsEditorAdsWindowTest, SkipReportsNoReward) {
    Open(static_cast<int>(AdsType::Reward));
    // Skip works right after opening, while the close control of a Reward window is still waiting.
    window->Skip();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The same window is opened a second time, so progress left from the first opening would show
    // up in the next check.
    window->Show();
    game.Steps(1);
    EXPECT_FALSE(window->IsCloseControlReady()) << "the wait starts over each time it opens";
}

TEST_F(AdsEditorAdsWindowTest, AppOpenPlaceholderClosesAtOnce) {
    Open(static_cast<int>(AdsType::AppOpen));
    EXPECT_TRUE(window->IsCloseControlReady());
    // No frames are stepped after Open, so this type has no wait before Close is accepted.
    window->Close();
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdsEditorAdsWindowTest, BannerPlaceholderClosesAtOnceAndIsNoFullScreenWindow) {
    Open(static_cast<int>(AdsType::Banner));
    EXPECT_TRUE(window->IsCloseControlReady());
    // The banner window is open, yet it does not count as full screen. That is why the scripted
    // close below finds nothing to close and returns false.
    EXPECT_FALSE(window->IsFullscreenWindowShowing());
    EXPECT_FALSE(CloseByScript());
}

TEST_F(AdsEditorAdsWindowTest, LinkOpensTheMakersSiteAndItsLabelTurnsBackToBlack) {
    Open(static_cast<int>(AdsType::Banner));
    window->OnLinkClick();
    auto* label = engine::GameObject::FindIncludingInactive("Link")->GetComponent<engine::Text>();
    // The label turns blue within the click itself, before any frame has run.
    EXPECT_EQ(label->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://maker-site.invalid/");
    EXPECT_EQ(linkClicks, 1);
    // Ten frames are about 0.17 s, inside the 0.25 s hold. After 20 more, about 0.5 s have passed
    // and the scene's black is back.
    game.Steps(10);
    EXPECT_EQ(label->color, (engine::Color{0, 0, 1, 1})) << "held for 0.25 s";
    game.Steps(20);
    EXPECT_EQ(label->color, (engine::Color{0, 0, 0, 1}));
}

TEST_F(AdsEditorAdsWindowTest, ScriptDriverClosesTheWindowThroughTheHook) {
    Open(static_cast<int>(AdsType::Reward));
    engine::ScriptHooks hooks;
    // Must be assigned before the next line, which passes hooks.step on; until then it is an empty
    // function.
    hooks.step = [this] { game.Steps(1); };
    hooks.adClose = FullscreenAdWindows::MakeAdCloseHook(hooks.step, 60);
    // RunText returns 0 when the play passes. The second "ad close" runs with no window left and
    // must not fail the play.
    engine::ScriptDriver driver(hooks, game.game.rt().capture(), 60);
    EXPECT_EQ(driver.RunText("ad close\nexpect active Placeholder false\nad close\n", "close.play"),
              0)
        << driver.lastMessage();
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // With "ads auto on" the window is closed after the command that opened it.
    window->Show();
    EXPECT_EQ(
        driver.RunText("ads auto on\nframes 1\nexpect active Placeholder false\n", "auto.play"), 0)
        << driver.lastMessage();
    // The second true comes from the automatic close, since this play contains no "ad close"
    // command.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(AdsEditorAdsWindowTest, ScriptDriverFailsThePlayWhenTheWindowStaysUpAfterThePress) {
    // An overlay above the window swallows every press: the close control is never reached.
    Open(static_cast<int>(AdsType::Interstitial));
    // The press travels as real input through hit testing, so the topmost image receives it and
    // the Close button below does not.
    engine::GameObject::FindIncludingInactive("Overlay")->SetActive(true);
    engine::ScriptHooks hooks;
    hooks.step = [this] { game.Steps(1); };
    hooks.adClose = FullscreenAdWindows::MakeAdCloseHook(hooks.step, 60);
    engine::ScriptDriver driver(hooks, game.game.rt().capture(), 60);
    EXPECT_EQ(driver.RunText("frames 1\nad close\nexpect active Placeholder true\n", "stuck.play"), 1);
    EXPECT_EQ(driver.lastMessage(),
              "stuck.play:2: expected the window 'Placeholder' closed by one press on 'Close', got "
              "it still up");
    EXPECT_EQ(driver.RunText("ads auto on\nframes 1\n", "auto.play"), 1);
    EXPECT_EQ(driver.lastMessage().rfind("auto.play:1: ads auto: expected the window 'Placeholder'", 0), 0u)
        << driver.lastMessage();
    // The blocked presses reported nothing, so a stuck window never counts as a finished ad.
    EXPECT_TRUE(results.empty());

    // Without the overlay the same press closes it, and the play goes on.
    engine::GameObject::FindIncludingInactive("Overlay")->SetActive(false);
    EXPECT_EQ(driver.RunText("ad close\nexpect active Placeholder false\n", "free.play"), 0)
        << driver.lastMessage();
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace ads_test
