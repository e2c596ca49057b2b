// Keeping interface elements inside the safe area and below the banner; canvas unit conversions.

#include <gtest/gtest.h>

#include "ads/IAdsService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screen/CanvasInfo.h"
#include "screen/ScreenUtilsExtensions.h"
#include "screen/UiSaveAreaAnchor.h"
#include "tests/support/BannerOnlyAdsService.h"
#include "tests/support/TestContent.h"

using namespace VantaSubmodules::VantaCommon::AdsService;
using cellbreak::screen::CanvasInfo;
using testing_support::BannerOnlyService;
using testing_support::OneServiceResolver;

namespace {

using testing_support::Screen;

// A 1280x720 reference canvas matched by height (one canvas unit per pixel at 720 p), holding a
// top bar (Top, own y -20), a bottom bar (Bottom, own y 10), a full-height column and a
// full-screen frame.
const char* kScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
   "children": [
    {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
       "pivot": [0.5, 1], "sizeDelta": [0, 100], "anchoredPosition": [0, -20]},
       {"type": "UiSaveAreaAnchor", "_align": 1}]},
    {"name": "BottomBar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
       "pivot": [0.5, 0], "sizeDelta": [0, 80], "anchoredPosition": [0, 10]},
       {"type": "UiSaveAreaAnchor", "_align": 2}]},
    {"name": "Column", "components": [{"type": "RectTransform", "anchorMin": [0.4, 0], "anchorMax": [0.6, 1],
       "sizeDelta": [-30, 0]}, {"type": "UiSaveAreaAnchor", "_align": 3}]},
    {"name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"type": "UiSaveAreaAnchor", "_align": 4}]},
    {"name": "Loose", "components": [{"type": "RectTransform", "anchoredPosition": [5, 7]},
       {"type": "UiSaveAreaAnchor", "_align": 0}]}]},
  {"name": "NoScaler", "components": [{"type": "Canvas"}], "children": [
    {"name": "Orphan", "components": [{"type": "RectTransform", "anchoredPosition": [3, 4]},
       {"type": "UiSaveAreaAnchor", "_align": 1}]}]}]})";

class ScreenUiSaveAreaAnchor : public ::testing::Test {
protected:
    engine::Runtime& Boot(int w, int h, std::optional<engine::Rect> insets, float bannerHeight) {
        ads.banner = {320, bannerHeight};
        engine::Screen::ClearSafeArea();
        game.Scene("Ui", kScene);
        auto& rt = game.Boot(Screen(w, h, insets));
        if (!insets) engine::Screen::ClearSafeArea();
        rt.engine().SetResolver(&resolver);
        EXPECT_TRUE(rt.LoadScene("Ui"));
        rt.Step();
        return rt;
    }
    void TearDown() override { engine::Screen::ClearSafeArea(); }
    static engine::RectTransform* Rt(const char* name) {
        return engine::GameObject::FindIncludingInactive(name)
            ->GetComponent<engine::RectTransform>();
    }
    BannerOnlyService ads;
    OneServiceResolver resolver{&ads};
    testing_support::TestGame game;
};

TEST_F(ScreenUiSaveAreaAnchor, NoBannerNoNotchKeepsTheSavedY) {
    Boot(1280, 720, std::nullopt, 0);
    EXPECT_EQ(Rt("TopBar")->anchoredPosition, engine::Vec2(0, -20));
    EXPECT_EQ(Rt("BottomBar")->anchoredPosition, engine::Vec2(0, 10));
    EXPECT_EQ(Rt("Frame")->offsetMin(), engine::Vec2(0, 0));
    EXPECT_EQ(Rt("Frame")->offsetMax(), engine::Vec2(0, 0));
}

TEST_F(ScreenUiSaveAreaAnchor, BannerAndInsetsInCanvasUnits) {
    // A 2560x1440 screen: two pixels per canvas unit. Banner 100 px; insets left 80, bottom 40,
    // right 20, top 60 px.
    Boot(2560, 1440, engine::Rect{80, 40, 20, 60}, 100);
    EXPECT_EQ(Rt("TopBar")->anchoredPosition, engine::Vec2(0, -20 - 50 - 30));
    EXPECT_EQ(Rt("BottomBar")->anchoredPosition, engine::Vec2(0, 20 + 10));
    EXPECT_EQ(Rt("Column")->offsetMax().y, -(50 + 30));
    EXPECT_EQ(Rt("Column")->offsetMin().y, 20);
    EXPECT_EQ(Rt("Column")->offsetMin().x, 15);  // the sides stay as laid out
    EXPECT_EQ(Rt("Column")->offsetMax().x, -15);
    EXPECT_EQ(Rt("Frame")->offsetMin(), engine::Vec2(40, 20));
    EXPECT_EQ(Rt("Frame")->offsetMax(), engine::Vec2(-10, -80));
    EXPECT_EQ(Rt("Loose")->anchoredPosition, engine::Vec2(5, 7));  // None changes nothing
}

TEST_F(ScreenUiSaveAreaAnchor, LandscapeNotchOnTheLeftOnly) {
    Boot(1560, 720, engine::Rect{80, 0, 0, 0}, 0);
    EXPECT_EQ(Rt("Frame")->offsetMin(), engine::Vec2(80, 0));
    EXPECT_EQ(Rt("Frame")->offsetMax(), engine::Vec2(0, 0));  // right edge at the screen border
}

TEST_F(ScreenUiSaveAreaAnchor, FollowsTheBannerEventWhileEnabledOnly) {
    Boot(1280, 720, std::nullopt, 0);
    ads.banner = {320, 50};
    ads.bannerEvent.Raise();
    EXPECT_EQ(Rt("TopBar")->anchoredPosition, engine::Vec2(0, -70));
    engine::GameObject::Find("TopBar")->SetActive(false);
    ads.banner = {320, 90};
    ads.bannerEvent.Raise();
    EXPECT_EQ(Rt("TopBar")->anchoredPosition, engine::Vec2(0, -70));  // unsubscribed while disabled
    engine::GameObject::FindIncludingInactive("TopBar")->SetActive(true);  // enabling recomputes
    EXPECT_EQ(Rt("TopBar")->anchoredPosition, engine::Vec2(0, -110));
}

TEST_F(ScreenUiSaveAreaAnchor, WithoutACanvasScalerTheElementStaysAndTheErrorSaysWhy) {
    auto& rt = Boot(1280, 720, engine::Rect{0, 0, 0, 50}, 50);
    EXPECT_EQ(Rt("Orphan")->anchoredPosition, engine::Vec2(3, 4));
    EXPECT_TRUE(rt.capture()->Contains("'Orphan' needs a CanvasScaler above it"));
}

TEST(ScreenCanvasInfo, ConversionsByMatchMode) {
    testing_support::TestGame game;
    game.Scene("Empty", R"({"objects": []})");
    auto& rt = game.Boot(Screen(1920, 1080));
    engine::GameObject* canvas = rt.engine().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    engine::GameObject* child = rt.engine().CreateObject("Child", &canvas->transform());
    CanvasInfo info;
    info.Init(child->transform());
    ASSERT_TRUE(info.IsInited());

    scaler->matchWidthOrHeight = 0;  // by width
    EXPECT_FLOAT_EQ(info.pixels2canvas(), 1280.0f / 1920.0f);
    EXPECT_FLOAT_EQ(info.canvas2pixels(), 1920.0f / 1280.0f);
    scaler->matchWidthOrHeight = 1;  // by height
    EXPECT_FLOAT_EQ(info.pixels2canvas(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(info.canvas2pixels(), 1080.0f / 720.0f);
    scaler->matchWidthOrHeight = 0.5f;  // no formula for a blend
    EXPECT_FLOAT_EQ(info.pixels2canvas(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(info.canvas2pixels(), 0.0f);
    EXPECT_TRUE(rt.capture()->Contains("Code an improved formule for CanvasInfo.canvas2pixels."));
    scaler->screenMatchMode = engine::CanvasScaler::Expand;  // by the scaler's own rectangle
    EXPECT_FLOAT_EQ(info.pixels2canvas(), scaler->canvasSize().y / 1080.0f);
    EXPECT_FLOAT_EQ(info.canvas2pixels(), 1080.0f / scaler->canvasSize().y);
    scaler->screenMatchMode = 7;
    EXPECT_FLOAT_EQ(info.pixels2canvas(), 0.0f);
}

// Kept tap targets beside the banner: an interface button in the top-right corner and a world
// arrow at the top go below the banner (and the notch above it), whose presses are its own; a
// bubble over the bottom arrow rises above it and comes back down once the arrow has been put
// out of reach.
TEST_F(ScreenUiSaveAreaAnchor, KeptTargetsGoBelowTheBannerAndBubblesAboveTheArrows) {
    const char* scene = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera"}]},
      {"name": "UpArrow", "position": [0, 4.5, 0], "sprite": {"image": "Chapter1/Ui/Arrow", "size": [1, 1]},
       "components": [{"type": "SafeAreaKeeper"}]},
      {"name": "DownArrow", "position": [0, -4, 0], "sprite": {"image": "Chapter1/Ui/Arrow", "size": [1, 1]},
       "components": [{"type": "SafeAreaKeeper"}]},
      {"name": "UI", "components": [{"type": "Canvas"},
         {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
       "children": [
        {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
           "pivot": [1, 1], "anchoredPosition": [-24, -24], "sizeDelta": [96, 96]}, {"type": "SafeAreaKeeper"}]},
        {"name": "Bubble", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
           "pivot": [0.5, 0], "anchoredPosition": [0, 20], "sizeDelta": [800, 170]},
           {"type": "ClearOfTapTargets", "gap": 8}]}]}]})";
    ads.banner = {320, 90};
    game.Scene("Kept", scene);
    auto& rt = game.Boot(Screen(1280, 720, engine::Rect{0, 0, 0, 30}));
    rt.engine().SetResolver(&resolver);
    ASSERT_TRUE(rt.LoadScene("Kept"));
    rt.Step();
    rt.Step();
    engine::Rect corner = Rt("Corner")->ScreenRect();
    EXPECT_LE(corner.yMax(), 720 - 30 - 90 + 0.5f);  // below the notch and the banner
    EXPECT_GE(corner.y, 0);
    auto* up = engine::GameObject::Find("UpArrow");
    EXPECT_NEAR(up->transform().position().y, 5 - 0.5f - (30 + 90) / 72.0f, 1e-3);
    // Pixels: the down arrow spans 36..108 from the bottom; the bubble rises from 20 to 116.
    EXPECT_NEAR(Rt("Bubble")->ScreenRect().y, 108 + 8, 0.5f);
    engine::GameObject::Find("DownArrow")->transform().SetPosition({0, -100, 0});
    rt.Step();
    EXPECT_NEAR(Rt("Bubble")->ScreenRect().y, 20, 0.5f);
}

TEST(ScreenUtilsExtensions, DpToPixelsTruncates) {
    testing_support::TestGame game;
    engine::RuntimeOptions o;
    o.dpi = 320;
    game.Boot(o);  // two pixels per dp
    EXPECT_EQ(cellbreak::screen::ScreenUtilsExtensions::ConvertDpToPixels(50), 100);
    EXPECT_EQ(cellbreak::screen::ScreenUtilsExtensions::ConvertDpToPixels(10.7f), 21);
    EXPECT_EQ(cellbreak::screen::ScreenUtilsExtensions::ConvertDpToPixels(-10.7f), -21);
}

}  // namespace
