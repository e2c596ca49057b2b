// The ad unit base: real-time waits on the routine host, stopping them, the move to the main
// thread, and the log line format.

#include <gtest/gtest.h>

#include <thread>

#include "ads/BaseAdScript.h"
#include "engine/core/Time.h"
#include "tests/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

// The smallest concrete ad unit: it is never ready and never executing, so the tests exercise only
// what the base class provides. ScriptLog is made public so that tests can call it directly.
class TestUnit : public AdsService::BaseAdScript {
public:
    TestUnit() : BaseAdScript(AdsType::Interstitial) {}
    void Init(Framework::GlobalCoroutinePlayer* player, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig&) override {
        SetCoroutinePlayer(player);
        SetMaintThreadExecutor(executor);
        // The name has to be set before the first ScriptLog call, because each log line starts
        // with it.
        SetScriptName("Test - Interstitial");
        ScriptLog("Init");
    }
    bool IsReadyToShow() override { return false; }
    bool IsExecutingNow() override { return false; }
    void Dispose() override {}
    using BaseAdScript::ScriptLog;
};

class AdsBaseAdScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Boot comes first, since the routine host and the main thread executor are then resolved
        // from the container.
        game.Boot();
        unit.Init(game.container->Resolve<Framework::GlobalCoroutinePlayer>(),
                  game.container->Resolve<Framework::IMainThreadExecutor>(), Config::AppConfig{});
    }
    // The time scale is global, so a test that sets it to 0 would otherwise freeze game time for
    // the tests after it.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    AdsGame game;
    TestUnit unit;
};

TEST_F(AdsBaseAdScriptTest, LogLinesCarryTheUnitNameAndASeparator) {
    EXPECT_TRUE(game.log().Contains("Test - Interstitial - Init"));
    TestUnit unnamed;
    unnamed.ScriptLog("Load");
    auto lines = game.log().Lines();
    // This unit never went through Init, so its name is empty and only the separator precedes the
    // text.
    EXPECT_EQ(lines.back().text, " - Load");
    EXPECT_EQ(unnamed.GetAdsType(), AdsType::Interstitial);
}

TEST_F(AdsBaseAdScriptTest, ZeroWaitFiresOnALaterFrameNeverDuringTheCall) {
    int fired = 0;
    // The frame number is noted before the wait starts, so the later comparison can tell a
    // callback on this frame from one on a later frame.
    long long firedFrame = 0, startFrame = engine::Time::frameCount();
    auto handle = unit.Wait(0, [&] {
        ++fired;
        firedFrame = engine::Time::frameCount();
    });
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(handle.IsRunning());
    game.Steps(2);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(firedFrame, startFrame);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AdsBaseAdScriptTest, WaitRunsInRealTimeAlsoWhileThePauseHoldsGameTime) {
    engine::Time::SetTimeScale(0);
    int fired = 0;
    auto handle = unit.Wait(1.0f, [&] { ++fired; });
    // At 1/60 s per frame, 55 frames are about 0.92 s, just short of the one second wait. Ten more
    // make about 1.08 s and pass it.
    game.Steps(55);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(handle.IsRunning());
    game.Steps(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(AdsBaseAdScriptTest, StoppedWaitNeverCallsItsAction) {
    int fired = 0;
    auto handle = unit.Wait(0.5f, [&] { ++fired; });
    game.Steps(10);
    // Only about 0.17 s of the 0.5 s have passed, so the wait is still pending when it is stopped.
    // The 60 frames that follow would have been more than enough for it to fire.
    unit.StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    game.Steps(60);
    EXPECT_EQ(fired, 0);
    // A wait without an action simply ends.
    auto empty = unit.Wait(0.1f, nullptr);
    game.Steps(10);
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(AdsBaseAdScriptTest, ActionFromAnotherThreadRunsOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread sdk([&] {
        unit.CallInMainThread([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // The join makes reading runs and ranOn from this thread free of a data race. It also proves
    // that CallInMainThread does not wait for the action, which would block here forever.
    sdk.join();
    // The action is only queued at this point; the next frame on the main thread runs it.
    EXPECT_EQ(runs, 0);
    game.Steps(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
}  // namespace ads_test
