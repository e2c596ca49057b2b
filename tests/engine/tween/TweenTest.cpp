// Tweens: directions, resets, styles, easing, delay and time.

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Tests tweens by loading a small scene, stepping frames of fixed length and comparing transforms
// with hand-worked values. This probe sits on the Game object, where the Door tween's onFinished
// entry reaches Done by name, so its counter shows how many runs have ended. Door has to be
// started by a test, while Pulse and Fan start by themselves and advance with every frame stepped,
// so their expected values count from the first frame after loading.
struct TweenDoneProbe : Component {
    int done = 0;
    void Done() { ++done; }
};
// The scene text refers to the component and its method by these strings, so a rename here must be
// matched in kScene.
const Register<TweenDoneProbe> kTweenDoneProbe("TweenDoneProbe",
                                               [](TypeBuilder<TweenDoneProbe>& t) {
                                                   t.Method("Done", &TweenDoneProbe::Done);
                                               });

// Door and Fan give no duration, and the expected values rest on a default of 1 second: one 0.1 s
// frame moves Door by 1 of its 10 units. Pulse also leaves out ignoreTimeScale, which the time
// scale test relies on.
const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "TweenDoneProbe"}]},
  {"name": "Door", "position": [0, 5, 0], "components": [{"type": "TweenPosition", "from": [0, 0, 0],
     "to": [10, 0, 0], "ignoreTimeScale": false, "onFinished": [{"target": "Game", "method": "Done"}]}]},
  {"name": "Pulse", "components": [{"type": "TweenScale", "from": [1, 1, 1], "to": [2, 2, 1], "duration": 0.5,
     "style": 2, "playOnStart": true}]},
  {"name": "Fan", "components": [{"type": "TweenRotation", "from": [0, 0, 0], "to": 90, "style": 1,
     "playOnStart": true, "ignoreTimeScale": false}]}]})";

class TweenPlay : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Loading must come before the lookup, since Door does not exist until then. The pointer
        // is borrowed from the scene object.
        Load(kScene);
        door = Get<TweenPosition>("Door");
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    float DoorX() { return Obj("Door")->transform().localPosition().x; }
    int Finished() { return Get<TweenDoneProbe>("Game")->done; }
    TweenPosition* door = nullptr;
};

TEST_F(TweenPlay, ForwardReverseResetAndRestart) {
    Frames(3);
    // The y of 5 comes from the scene; `from` would have put it at 0, so a tween that is not
    // playing leaves the position alone.
    EXPECT_EQ(Obj("Door")->transform().localPosition(), (Vec3{0, 5, 0}));  // not played yet
    EXPECT_FALSE(door->isPlaying());

    door->PlayForward();
    Frames(3);
    EXPECT_NEAR(DoorX(), 3, 1e-4);
    door->PlayReverse();  // turns round where it is
    Frames(1);
    EXPECT_NEAR(DoorX(), 2, 1e-4);
    door->PlayForward();  // and again, on from 0.2
    // Eight frames cover the remaining 0.8; the two spare ones show that the factor stops at 1 and
    // that the finish is reported once.
    Frames(10);
    EXPECT_FLOAT_EQ(DoorX(), 10);
    EXPECT_FLOAT_EQ(door->tweenFactor(), 1);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_EQ(Finished(), 1);

    door->PlayReverse();  // from the end back towards `from`
    Frames(5);
    EXPECT_NEAR(DoorX(), 5, 1e-4);
    door->ResetToBeginning();  // the start of the reverse direction is the `to` end
    EXPECT_FLOAT_EQ(DoorX(), 10);
    EXPECT_TRUE(door->isPlaying());
    Frames(1);
    EXPECT_NEAR(DoorX(), 9, 1e-4);
    // Nine frames would reach 0 from 9. Arriving at the `from` end counts as a finish too, which
    // brings the total to 2.
    Frames(20);
    EXPECT_FLOAT_EQ(DoorX(), 0);
    EXPECT_EQ(Finished(), 2);

    // The last run went in reverse, yet Restart begins at `from` and plays forward.
    door->Restart();
    EXPECT_FLOAT_EQ(DoorX(), 0);
    Frames(2);
    EXPECT_NEAR(DoorX(), 2, 1e-4);
    EXPECT_TRUE(door->isPlaying());
}

TEST_F(TweenPlay, PingPongAndLoopNeverFinish) {
    // Half a second each way means 0.2 of scale per frame: up to 2 on the fifth, back to 1 on the
    // tenth, then up again.
    const float want[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.2f};
    for (float w : want) {
        Frames(1);
        EXPECT_NEAR(Obj("Pulse")->transform().localScale().x, w, 1e-4);
        EXPECT_FLOAT_EQ(Obj("Pulse")->transform().localScale().z, 1);
    }
    EXPECT_TRUE(Get<TweenScale>("Pulse")->isPlaying());
    Frames(2);  // 1.3 s into a 1 s loop from 0 to 90 degrees ([x, y, z] or a number)
    EXPECT_NEAR(Obj("Fan")->transform().localRotation(), 27, 1e-3);
    EXPECT_TRUE(Get<TweenRotation>("Fan")->isPlaying());
}

TEST_F(TweenPlay, TimeScaleDelayAndCurve) {
    Frames(1);
    Time::SetTimeScale(0);
    float pulse = Obj("Pulse")->transform().localScale().x,
          fan = Obj("Fan")->transform().localRotation();
    Frames(1);
    EXPECT_NEAR(Obj("Pulse")->transform().localScale().x, pulse + 0.2f,
                1e-4);                                              // real time: runs on
    EXPECT_FLOAT_EQ(Obj("Fan")->transform().localRotation(), fan);  // scaled time: still
    // Door runs on scaled time, so the scale must be back at 1 before the delay steps below.
    Time::SetTimeScale(1);

    door->delay = 0.25f;
    door->PlayForward();
    // 0.2 s is still inside the 0.25 s delay, so the factor has not moved.
    Frames(2);
    EXPECT_FLOAT_EQ(door->tweenFactor(), 0);
    Frames(1);  // 0.05 s past the delay
    EXPECT_NEAR(door->tweenFactor(), 0.05f, 1e-4);
    door->PlayReverse();  // no new delay when turning round
    Frames(1);
    EXPECT_FLOAT_EQ(door->tweenFactor(), 0);

    door->delay = 0;
    door->curve = Tweener::BackOut;
    door->Restart();
    // At 0.6 the curve gives about 1.099, which puts Door near 10.99.
    Frames(6);
    EXPECT_GT(DoorX(), 10);  // back-out overshoots before it settles
    Frames(4);
    EXPECT_FLOAT_EQ(DoorX(), 10);
}

TEST(TweenEase, CurvesKeepTheirEnds) {
    struct Case {
        int curve;
        float t, want;
    };
    // The last two rows lie outside 0 to 1 and come back clamped. EaseInOut at 0.25 works out at
    // about 0.091, well behind linear.
    const Case cases[] = {
        {Tweener::Linear, 0.25f, 0.25f},
        {Tweener::EaseInOut, 0, 0},
        {Tweener::EaseInOut, 0.5f, 0.5f},
        {Tweener::EaseInOut, 1, 1},
        {Tweener::EaseInOut, 0.25f, 0.25f - 1 / (2 * Mathf::PI)},
        {Tweener::BackOut, 0, 0},
        {Tweener::BackOut, 1, 1},
        {Tweener::BackOut, 0.6f, 1.09938f},
        {Tweener::Linear, 1.5f, 1},
        {Tweener::Linear, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Tweener::Ease(c.curve, c.t), c.want, 1e-4) << c.curve << " " << c.t;
}

TEST_F(TweenPlay, MovesUiElements) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Card", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "TweenPosition", "from": [0, 0], "to": [200, 0], "playOnStart": true}]}]}]})");
    Frame(0.25);
    Frame(0.25);
    auto* card = Get<RectTransform>("Card");
    // A 100 wide card centred on a 1280 wide screen has its left edge at 590; half of the 200 unit
    // move takes it to 690.
    EXPECT_NEAR(card->ScreenRect().x, 690, 1e-3);  // 100 of the 200 units to the right
    EXPECT_NEAR(card->anchoredPosition.x, 100, 1e-3);
}

}  // namespace
