// Animator: parameters pick the state, clips follow their keys in scaled or real time.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// "Lamp" fades its sprite in over 0.4 s when dark and out when light; its child "Glow" slides
// along x while dark (keys out of order on purpose) and bobs in a loop while light.
const char* kScene = R"({"objects": [{"name": "Lamp", "sprite": {"size": [1, 1]},
  "components": [{"type": "Animator", "parameters": {"dark": false, "flash": false}, "states": [
    {"name": "Flash", "when": {"flash": true}, "clip": {"duration": 0.2, "tracks": [
      {"target": "Glow", "property": "active", "keys": [[0, 0], [0.1, 1]]}]}},
    {"name": "Dark", "when": {"dark": true}, "clip": {"duration": 0.4, "loop": false, "tracks": [
      {"target": "", "property": "alpha", "keys": [[0, 0], [0.4, 1]]},
      {"target": "Glow", "property": "posX", "keys": [[0.4, 10], [0, 2]]}]}},
    {"name": "Light", "when": {"dark": false}, "clip": {"duration": 1, "loop": true, "tracks": [
      {"property": "alpha", "keys": [[0, 1], [0.2, 0.5]]},
      {"target": "Glow", "property": "posY", "keys": [[0, 0], [0.5, 4], [1, 0]]}]}}]}],
  "children": [{"name": "Glow", "position": [0, 0, 0]}]}]})";

class AnimatorPlay : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        anim = Get<Animator>("Lamp");
        sprite = Get<SpriteRenderer>("Lamp");
        glow = &Obj("Glow")->transform();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    Animator* anim = nullptr;
    SpriteRenderer* sprite = nullptr;
    Transform* glow = nullptr;
};

TEST_F(AnimatorPlay, ParametersPickTheStateAndEnteringRestartsTheClip) {
    Frames(1);  // Start picks "Light"; the frame's Update plays 0.1 s of it
    EXPECT_EQ(anim->currentState(), "Light");
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(glow->localPosition().y, 0.8f, 1e-4);

    anim->SetBool("dark", true);
    EXPECT_EQ(anim->currentState(), "Dark");
    EXPECT_NEAR(anim->normalizedTime(), 0, 1e-6);
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.25f, 1e-4);
    EXPECT_NEAR(glow->localPosition().x, 4, 1e-4);  // keys sorted: 2 at 0, 10 at 0.4
    anim->SetBool("dark", true);                    // no change, no restart
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(anim->isPlaying());
    Frames(5);  // past the end: holds the last keys and stops writing
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_FLOAT_EQ(glow->localPosition().x, 10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    sprite->color.a = 0.3f;  // the ended clip leaves the property alone
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.3f);

    // Back to light, then dark again: the dark clip starts over from its first key.
    anim->SetBool("dark", false);
    Frames(3);
    anim->SetBool("dark", true);
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.25f, 1e-4);
}

TEST_F(AnimatorPlay, LoopsWrapAndTimeScaleZeroStandsStill) {
    Frames(7);  // 0.7 s into the 1 s light loop: posY on its way down from 4 at 0.5
    EXPECT_NEAR(glow->localPosition().y, 2.4f, 1e-3);
    Frames(5);  // 1.2 s: wrapped to 0.2
    EXPECT_NEAR(glow->localPosition().y, 1.6f, 1e-3);
    EXPECT_NEAR(anim->normalizedTime(), 1.2f, 1e-4);
    EXPECT_TRUE(anim->isPlaying());

    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_NEAR(glow->localPosition().y, 1.6f, 1e-3);
    anim->updateMode = Animator::UnscaledTime;  // real time runs on while paused
    Frames(1);
    EXPECT_NEAR(glow->localPosition().y, 2.4f, 1e-3);
}

TEST_F(AnimatorPlay, TriggersAndPlayByName) {
    Frames(1);
    anim->SetTrigger("flash");
    EXPECT_EQ(anim->currentState(), "Flash");
    EXPECT_FALSE(anim->GetBool("flash"));  // used up by entering the state
    Frames(1, 0.02);                       // the "active" track is off before 0.05 s and on from it
    EXPECT_FALSE(Obj("Glow")->activeSelf());
    Frames(1, 0.1);
    EXPECT_TRUE(Obj("Glow")->activeSelf());
    EXPECT_TRUE(anim->Play("Dark"));
    EXPECT_EQ(anim->currentState(), "Dark");
    Frames(2);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4);
    EXPECT_FALSE(anim->Play("Nowhere"));
    EXPECT_TRUE(log->Contains("Animator on 'Lamp': no state 'Nowhere'"));
    anim->SetBool("missing", true);
    EXPECT_TRUE(log->Contains("Animator on 'Lamp': no parameter 'missing'"));
    EXPECT_EQ(anim->currentState(), "Dark");
}

TEST_F(AnimatorPlay, DrivesUiAlphaAndReportsBadContent) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Shade", "components": [{"type": "Image"},
        {"type": "Animator", "parameters": {"on": true, "bad": 3}, "states": [
          {"name": "On", "when": {"on": true, "ghost": false}, "clip": {"tracks": [
            {"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
            {"property": "glow", "keys": [[0, 1]]},
            {"target": "Nobody", "property": "posX", "keys": [[0, 1]]}]}}]}]}]}]})");
    EXPECT_TRUE(log->Contains("test.json"));
    EXPECT_TRUE(log->Contains("unknown property 'glow'"));
    EXPECT_TRUE(log->Contains("parameters.bad: expected true or false"));
    EXPECT_TRUE(log->Contains("state 'On' tests the undeclared parameter 'ghost'"));
    Frame(0.25);
    EXPECT_TRUE(log->Contains("animates 'Nobody', which is not a child of it"));
    EXPECT_NEAR(Get<Image>("Shade")->color.a, 0.5f, 1e-4);  // duration from the last key: 0.5 s
}

}  // namespace
