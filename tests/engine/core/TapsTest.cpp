// The shared tap test and OnMouseDown.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// Feeds pointer events to a running scene and counts what the objects notice, then checks the
// tokens that cover the screen against taps. A probe component asks Taps::IsTapped in every Update
// and also counts OnMouseDown calls, so the two ways of noticing a press can be compared. Events
// are queued in screen pixels and take effect when the runtime is stepped. Covers are state shared
// through Taps, and the tests at the end drive them directly, without a scene.
struct TapProbe : Component {
    int taps = 0, mouseDowns = 0;
    void Update() override { taps += Taps::IsTapped(&gameObject()); }
    void OnMouseDown() override { ++mouseDowns; }
};
const Register<TapProbe> kTapProbe("TapProbe");

class TapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1280x720, orthographic size 5: 72 pixels per unit, the origin at (640, 360).
        game.Scene("T", R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Box", "sprite": {"size": [2, 2]}, "collider": true, "components": [{"type": "TapProbe"}]},
            {"name": "Far", "position": [5, 0, 1], "sprite": {"size": [2, 2]}, "components": [{"type": "TapProbe"}]},
            {"name": "Front", "position": [-5, 0, 0], "sprite": {"size": [2, 2], "order": 5}, "collider": true,
             "components": [{"type": "TapProbe"}]},
            {"name": "Back", "position": [-5, 0, 0], "sprite": {"size": [2, 2], "order": 1}, "collider": true,
             "components": [{"type": "TapProbe"}]}]})");
        rt = &game.Boot();
        ASSERT_TRUE(rt->LoadScene("T"));
        rt->Step();
    }
    // Press and release get a frame each, so the button is up again at the end and the next call
    // counts as a new press.
    void TapAt(float x, float y) {
        Input::QueuePointerMove({x, y});
        Input::QueuePointerButton(true, {x, y});
        rt->Step();
        Input::QueuePointerButton(false, {x, y});
        rt->Step();
    }
    // The result is used without a null check: the name must belong to an object of the scene that
    // carries a TapProbe.
    TapProbe* Probe(const char* name) { return GameObject::FindIncludingInactive(name)->GetComponent<TapProbe>(); }
    testing_support::TestGame game;
    Runtime* rt = nullptr;
};

TEST_F(TapTest, BorderHitsOutsideMisses) {
    struct Case {
        float x, y;
        int hits;
    };
    // Box reaches one unit, 72 pixels, from its centre at (640, 360). The edges at x = 712 and y =
    // 288 still hit; one pixel further, 713 or 287, misses.
    const Case cases[] = {{640, 360, 1}, {712, 360, 1}, {640, 288, 1}, {713, 360, 0}, {640, 287, 0}};
    for (const Case& c : cases) {
        Probe("Box")->taps = 0;
        TapAt(c.x, c.y);
        EXPECT_EQ(Probe("Box")->taps, c.hits) << c.x << "," << c.y;
    }
}

// The press is never released here, and IsTapped is asked in ten frames but may answer yes in just
// one.
TEST_F(TapTest, HeldButtonIsOnlyOneTap) {
    Input::QueuePointerButton(true, {640, 360});
    for (int i = 0; i < 10; ++i) rt->Step();
    EXPECT_EQ(Probe("Box")->taps, 1);
}

TEST_F(TapTest, SpriteOffZeroDepthMisses) {
    // Pixel 1000 is x = 5 in the world, the middle of Far, so its depth of 1 is the only reason to
    // miss.
    TapAt(640 + 5 * 72, 360);
    EXPECT_EQ(Probe("Far")->taps, 0);
}

TEST_F(TapTest, InactiveObjectMisses) {
    // Make the probe survive the deactivation by watching from another object.
    GameObject* box = GameObject::Find("Box");
    // Contains is asked directly, at Box's own centre, because the probe on an inactive object
    // can't count anything itself.
    box->SetActive(false);
    EXPECT_FALSE(Taps::Contains(box, {0, 0, 0}));
    box->SetActive(true);
    EXPECT_TRUE(Taps::Contains(box, {0, 0, 0}));
}

TEST_F(TapTest, TimeScaleZeroMissesButMouseDownStillArrives) {
    Time::SetTimeScale(0);
    TapAt(640, 360);
    EXPECT_EQ(Probe("Box")->taps, 0);
    EXPECT_EQ(Probe("Box")->mouseDowns, 1);
    // The time scale is shared state, so it is put back to 1 for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(TapTest, MouseDownGoesToTopmostColliderOnly) {
    // Pixel 280 is x = -5, where Front and Back lie exactly on top of each other and differ only
    // in sorting order, 5 against 1.
    TapAt(640 - 5 * 72, 360);
    EXPECT_EQ(Probe("Front")->mouseDowns, 1);
    EXPECT_EQ(Probe("Back")->mouseDowns, 0);
    // World tap tests are raw: both sprites see the press.
    EXPECT_EQ(Probe("Front")->taps, 1);
    EXPECT_EQ(Probe("Back")->taps, 1);
}

}  // namespace

namespace {

TEST(TapCover, TokenCoversForExactlyItsLifetime) {
    // Covers left by earlier tests would upset the exact counts below.
    Taps::ResetCovers();
    // p lies inside the area x < 100 used below and q outside it; a full-screen cover takes in
    // both.
    Vec2 p{10, 10}, q{500, 500};
    {
        TapCover none;
        EXPECT_FALSE(none.active());
        TapCover unaskable = TapCover::Area({});
        EXPECT_FALSE(unaskable.active()) << "an area without a test covers nothing";

        TapCover full = TapCover::FullScreen();
        EXPECT_TRUE(Taps::IsCovered(p));
        EXPECT_TRUE(Taps::IsCovered(q));
        TapCover moved = std::move(full);
        // The moved-from token is read on purpose: it must have given up its cover, or the cover
        // would be dropped twice.
        EXPECT_FALSE(full.active());
        EXPECT_TRUE(moved.active());
        EXPECT_EQ(Taps::CoverCount(), 1) << "a move hands the cover over, it does not copy it";
        moved.Reset();
        EXPECT_FALSE(Taps::IsCovered(p));

        TapCover area = TapCover::Area([](Vec2 s) { return s.x < 100; });
        EXPECT_TRUE(Taps::IsCovered(p));
        EXPECT_FALSE(Taps::IsCovered(q));
        area = TapCover::FullScreen();  // assigning over a live token drops its old cover
        // The count is 1 and not 2 because the area's cover went when the new one was assigned.
        EXPECT_EQ(Taps::CoverCount(), 1);
        EXPECT_TRUE(Taps::IsCovered(q));
    }
    EXPECT_EQ(Taps::CoverCount(), 0) << "tokens going out of scope uncover";
    EXPECT_FALSE(Taps::IsCovered(p));
}

// Constructing an Engine drops the covers that exist, but their tokens live on. Resetting such an
// old token must remove nothing except its own cover, which is already gone, and so leave the one
// made since then in place.
TEST(TapCover, ANewEngineStartsUncovered) {
    TapCover leftOver = TapCover::FullScreen();
    {
        Engine engine;
        EXPECT_FALSE(Taps::IsCovered({1, 1}));
        TapCover fresh = TapCover::FullScreen();
        leftOver.Reset();  // a token of before does not take the new one with it
        EXPECT_TRUE(Taps::IsCovered({1, 1}));
    }
}

}  // namespace
