// Windows that cover the game: while a covering window is up, or where a banner lies, a press
// reaches no world object (tap test, press, hold, OnMouseDown), while the window's own buttons
// work; everywhere else world taps stay raw, under plain UI buttons too.

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameCover.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

struct CoverWorldProbe : Component {
    int taps = 0, presses = 0, heldFrames = 0, mouseDowns = 0;
    void Update() override {
        taps += Taps::IsTapped(&gameObject());
        presses += Taps::PressedThisFrame();
        heldFrames += Taps::Held();
    }
    void OnMouseDown() override { ++mouseDowns; }
    void Clear() { taps = presses = heldFrames = mouseDowns = 0; }
};
const Register<CoverWorldProbe> kCoverWorldProbe("CoverWorldProbe");

struct CoverClickProbe : Component {
    int plain = 0, close = 0;
    void Plain() { ++plain; }
    void Close() { ++close; }
};
const Register<CoverClickProbe> kCoverClickProbe("CoverClickProbe", [](TypeBuilder<CoverClickProbe>& t) {
    t.Method("Plain", &CoverClickProbe::Plain);
    t.Method("Close", &CoverClickProbe::Close);
});

// 1280x720, orthographic size 5: 72 pixels per unit. "Box" lies at the centre under a plain UI
// button; "TopBox" at the top edge, under where the banner strip (the top 90 pixels) lies.
// "Window" covers the whole screen and has its own close button at the centre.
const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Box", "sprite": {"size": [2, 2]}, "collider": true, "components": [{"type": "CoverWorldProbe"}]},
  {"name": "TopBox", "position": [0, 4.5, 0], "sprite": {"size": [2, 1]}, "collider": true,
   "components": [{"type": "CoverWorldProbe"}]},
  {"name": "Clicks", "components": [{"type": "CoverClickProbe"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Clicks", "method": "Plain"}]}]},
    {"name": "Banner", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 90]},
      {"type": "Image"}, {"type": "GameCover", "fullScreen": false}]},
    {"name": "Window", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"},
      {"type": "GameCover"}],
     "children": [{"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": "Clicks", "method": "Close"}]}]}]}]}]})";

class GameCoverTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        Frame();
    }
    CoverWorldProbe& Probe(const char* name) { return *Get<CoverWorldProbe>(name); }
    CoverClickProbe& Clicks() { return *Get<CoverClickProbe>("Clicks"); }
};

constexpr Vec2 kCentre{640, 360};
constexpr Vec2 kTop{640, 684};  // world y 4.5, inside the banner strip

TEST_F(GameCoverTest, PressesOnACoverReachNoWorldObject) {
    struct Case {
        const char* label;
        bool window, banner;
        Vec2 at;
        const char* object;
        int worldHits;  // taps, presses and OnMouseDown each
    } cases[] = {
        {"nothing up: raw, also under a plain UI button", false, false, kCentre, "Box", 1},
        {"nothing up, top edge", false, false, kTop, "TopBox", 1},
        {"full-screen window", true, false, kCentre, "Box", 0},
        {"full-screen window, top edge", true, false, kTop, "TopBox", 0},
        {"banner, on its strip", false, true, kTop, "TopBox", 0},
        {"banner, off its strip", false, true, kCentre, "Box", 1},
    };
    for (const Case& c : cases) {
        Obj("Window")->SetActive(c.window);
        Obj("Banner")->SetActive(c.banner);
        Frame();
        CoverWorldProbe& p = Probe(c.object);
        p.Clear();
        Tap(c.at);
        EXPECT_EQ(p.taps, c.worldHits) << c.label;
        EXPECT_EQ(p.presses, c.worldHits) << c.label;
        EXPECT_EQ(p.mouseDowns, c.worldHits) << c.label;
    }
}

TEST_F(GameCoverTest, TheWindowsOwnButtonWorksAndHoldsDoNotReachTheWorld) {
    Obj("Window")->SetActive(true);
    Frame();
    Tap(kCentre);
    EXPECT_EQ(Clicks().close, 1) << "the covering window's button takes the press";
    EXPECT_EQ(Clicks().plain, 0) << "the button under the window does not";

    Probe("Box").Clear();
    Press(kCentre);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Probe("Box").heldFrames, 0) << "a finger resting on the window holds nothing";
    Obj("Window")->SetActive(false);  // the window closes under the finger
    Frame();
    EXPECT_GT(Probe("Box").heldFrames, 0) << "uncovered again";
    Release(kCentre);

    Tap(kCentre);
    EXPECT_EQ(Probe("Box").taps, 1);
    EXPECT_EQ(Clicks().plain, 1);
}

TEST_F(GameCoverTest, ADestroyedOrDisabledCoverUncovers) {
    Obj("Window")->SetActive(true);
    Frame();
    EXPECT_TRUE(Taps::IsCovered(kCentre));
    Get<GameCover>("Window")->SetEnabled(false);
    EXPECT_FALSE(Taps::IsCovered(kCentre));
    Get<GameCover>("Window")->SetEnabled(true);
    EXPECT_TRUE(Get<GameCover>("Window")->covering());
    GameObject::Destroy(Obj("Window"));
    Frame();
    EXPECT_FALSE(Taps::IsCovered(kCentre));
    EXPECT_EQ(Taps::CoverCount(), 0);
}

}  // namespace
