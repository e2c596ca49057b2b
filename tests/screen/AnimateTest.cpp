// The small animation helpers: Animate's progress driver in scaled and real time, PulseBySin's
// breathing scale, and the string, colour and list extensions.

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screen/Animate.h"
#include "screen/ColorExtensions.h"
#include "screen/ListExtensions.h"
#include "screen/PulseBySin.h"
#include "screen/RealTime.h"
#include "screen/StringXts.h"
#include "tests/support/TestContent.h"

namespace {

using cellbreak::screen::Animate;
using cellbreak::screen::ColorExtensions;
using cellbreak::screen::ListExtensions;
using cellbreak::screen::PulseBySin;
using cellbreak::screen::RealTime;
using cellbreak::screen::StringXts;

// Drives the animation helpers frame by frame and checks what they did on each frame. Record makes
// a callback that appends its arguments and the current frame number to the fixture's list; a test
// starts a routine on the host component, advances with Frames and then reads that list. The time
// scale is global, so TearDown sets it back to 1 for the tests that follow. The string, colour and
// list helpers at the end are called directly, without a game.
struct Call {
    float elapsed, progress;
    long long frame;
};

class ScreenAnimate : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();  // 60 frames a second
        // Routines are started on this component and live only as long as it does.
        host = game.rt().engine().CreateObject("Host")->AddComponent<engine::Component>();
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
    // The callback holds the fixture's this pointer and reads the frame number when it is called,
    // not when it is made.
    Animate::Func Record() {
        return [this](float e, float p) { calls.push_back({e, p, engine::Time::frameCount()}); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.rt().Step();
    }
    testing_support::TestGame game;
    engine::Component* host = nullptr;
    std::vector<Call> calls;
};

TEST_F(ScreenAnimate, RealTimeRunsWhilePausedAndEndsAtProgressOne) {
    engine::Time::SetTimeScale(0);
    long long start = engine::Time::frameCount();
    host->StartCoroutine(Animate::DoRealTime(0.5f, Record()));
    EXPECT_TRUE(calls.empty()) << "the first call comes one frame after the start";
    // Half a second needs about 30 frames at 1/60 s, so the remaining ten would show up as extra
    // calls if the routine did not stop.
    Frames(40);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().frame, start + 1);
    // One frame has already been counted at the first call: 1/60 s out of 0.5 s is a progress of
    // about 0.03.
    EXPECT_GT(calls.front().progress, 0.0f);
    EXPECT_FLOAT_EQ(calls.back().progress, 1.0f);
    // The tolerance is one frame, since the last frame may carry the elapsed time past the
    // duration while progress stops at 1.
    EXPECT_NEAR(calls.back().elapsed, 0.5f, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(static_cast<double>(calls.size()), 30, 1)
        << "half a second of 1/60 s frames, then it ends";
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i].progress, calls[i - 1].progress);
}

TEST_F(ScreenAnimate, ScaledTimeWaitsWhilePaused) {
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(Animate::DoScaledTime(0.5f, Record()));
    Frames(60);
    ASSERT_FALSE(calls.empty());
    // A paused routine still calls its function, with progress held at 0.
    for (const Call& c : calls) EXPECT_EQ(c.progress, 0.0f);
    engine::Time::SetTimeScale(1);
    // Dropping the paused calls lets the count below cover only the time after resuming. No scaled
    // time has passed yet, so the full half second, about 30 frames, is still to come.
    calls.clear();
    Frames(40);
    ASSERT_FALSE(calls.empty());
    EXPECT_FLOAT_EQ(calls.back().progress, 1.0f);
    EXPECT_NEAR(static_cast<double>(calls.size()), 30, 1);
}

TEST_F(ScreenAnimate, ZeroDurationCallsOnceWithProgressZeroOneFrameLater) {
    for (bool real : {true, false}) {
        calls.clear();
        // Read again on each pass, because the five frames of the previous pass have moved the
        // counter on.
        long long start = engine::Time::frameCount();
        host->StartCoroutine(real ? Animate::DoRealTime(0, Record())
                                  : Animate::DoScaledTime(0, Record()));
        Frames(5);
        ASSERT_EQ(calls.size(), 1u) << (real ? "real" : "scaled");
        // With no duration the single call reports 0, not 1, so a function that finishes its work
        // at progress 1 does not get that call here.
        EXPECT_EQ(calls[0].progress, 0.0f);
        EXPECT_EQ(calls[0].frame, start + 1);
    }
}

TEST_F(ScreenAnimate, EmptyFunctionAndHostDestroyedMidwayAreHarmless) {
    host->StartCoroutine(Animate::DoRealTime(0.2f, nullptr));
    host->StartCoroutine(Animate::DoRealTime(1.0f, Record()));
    // Ten frames are about 0.17 s, so both routines, of 0.2 s and 1 s, are still running when
    // their host is destroyed.
    Frames(10);
    size_t before = calls.size();
    engine::GameObject::Destroy(&host->gameObject());
    Frames(10);
    EXPECT_EQ(calls.size(), before) << "the routine stops with its host";
}

TEST_F(ScreenAnimate, RealTimeIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0);
    float t0 = RealTime::time();
    Frames(30);
    EXPECT_NEAR(RealTime::time() - t0, 0.5f, 1e-4f);
    EXPECT_NEAR(RealTime::deltaTime(), 1.0f / 60, 1e-5f);
}

// Reuses the fixture under a second suite name.
class ScreenPulseBySin : public ScreenAnimate {};

TEST_F(ScreenPulseBySin, OnePulsePerSecondStartingHalfway) {
    auto* pulse = host->gameObject().AddComponent<PulseBySin>();
    pulse->start = {1, 1, 1};
    pulse->target = {2, 3, 1};
    pulse->time = 1;
    engine::Time::SetTimeScale(0);  // unscaled by default: breathes on while paused
    std::vector<float> xs;
    for (int i = 0; i < 60; ++i) {
        game.rt().Step();
        // Taken after the step, so xs[i] is the scale after i + 1 frames and xs[14] belongs to
        // frame 15.
        xs.push_back(host->transform().localScale().x);
    }
    // Frame 15 is a quarter period: the high point; frame 45 the low point; frame 60 back halfway.
    EXPECT_NEAR(xs[14], 2.0f, 1e-3f);
    EXPECT_NEAR(host->transform().localScale().y, 2.0f, 1e-3f)
        << "after a whole period the scale is halfway again";
    EXPECT_NEAR(xs[44], 1.0f, 1e-3f);
    EXPECT_NEAR(xs[59], 1.5f, 1e-3f);
    // The phase must be wrapped into one turn, from 0 up to but not including 2 pi, instead of
    // growing for as long as the object lives.
    EXPECT_GE(pulse->a, 0.0f);
    EXPECT_LT(pulse->a, 2 * engine::Mathf::PI);
}

TEST_F(ScreenPulseBySin, EqualEndsKeepTheScaleAndScaledTimeStopsWhenPaused) {
    auto* pulse = host->gameObject().AddComponent<PulseBySin>();
    pulse->start = pulse->target = {1.25f, 1.25f, 1};
    Frames(20);
    // Compared exactly: with equal ends the sine has no range to act on, so no phase may shift the
    // scale even slightly.
    EXPECT_EQ(host->transform().localScale(), (engine::Vec3{1.25f, 1.25f, 1}));

    pulse->target = {2, 2, 1};
    pulse->useUnscaledTime = false;
    engine::Time::SetTimeScale(0);
    // Read once time has stopped, so any later change could only come from unscaled time.
    float phase = pulse->a;
    Frames(20);
    EXPECT_EQ(pulse->a, phase);
}

TEST(ScreenStringXts, ColorWrapsTheValueInUpperCaseHex) {
    // Channels are clamped to 0..1, scaled to 255 and rounded: 0.5 gives 127.5 and so 80 in hex,
    // 0.0392 gives 9.996 and so 0A with its leading zero, and 1.5 and -1 become FF and 00.
    struct Case {
        engine::Color color;
        const char* expected;
    } cases[] = {
        {{1, 0, 0, 1}, "<color=#FF0000>Hi</color>"},
        {{0, 0.5f, 1, 0.2f}, "<color=#0080FF>Hi</color>"},      // alpha dropped
        {{1.5f, -1, 0.0392f, 1}, "<color=#FF000A>Hi</color>"},  // clamped
    };
    for (const Case& c : cases) EXPECT_EQ(StringXts::Color("Hi", c.color), c.expected);
}

TEST(ScreenStringXts, LogEditorWritesInDevelopmentBuilds) {
    auto capture = std::make_shared<engine::LogCapture>();
    engine::Log::AddSink(capture);
    StringXts::LogEditor("plain line");
    StringXts::LogEditor("tinted", {0, 1, 0, 1});
    // Sinks are global, so this one is removed before the checks and does not collect the messages
    // of later tests.
    engine::Log::RemoveSink(capture);
#ifdef CELLBREAK_DEVELOPMENT_BUILD
    EXPECT_TRUE(capture->Contains("plain line"));
    EXPECT_TRUE(capture->Contains("<color=#00FF00>tinted</color>"));
#else
    // Without the development define, neither call may write anything.
    EXPECT_EQ(capture->Size(), 0u);
#endif
}

TEST(ScreenColorExtensions, WithAlphaKeepsTheColour) {
    EXPECT_EQ(ColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

TEST(ScreenListExtensions, MissingEmptyMembershipAndRandomPick) {
    // A typed pointer, because a bare nullptr would not tell the template which list type is
    // meant.
    const std::vector<int>* missing = nullptr;
    std::vector<int> empty, three{4, 5, 6};
    std::optional<std::vector<int>> none;
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&three));

    EXPECT_TRUE(ListExtensions::IsOneOf(5, three));
    EXPECT_FALSE(ListExtensions::IsOneOf(7, three));

    std::list<int> target;
    int item = 9;
    // The addresses are compared to show that AddTo returns the very item it was given, not a
    // copy, which lets calls be chained.
    EXPECT_EQ(&ListExtensions::AddTo(item, target), &item);
    EXPECT_EQ(target, std::list<int>{9});

    EXPECT_FALSE(ListExtensions::GetRandomItem(missing));
    EXPECT_FALSE(ListExtensions::GetRandomItem(empty));
    std::set<int> seen;
    // With three equally likely items, the chance that 200 draws miss one of them is below 1 in
    // 10^34, so this does not fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(*ListExtensions::GetRandomItem(three));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6})) << "every index can be drawn";
}

}  // namespace
