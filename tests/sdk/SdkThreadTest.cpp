// The stand-ins' answering thread: answers come on its own thread, after the call, in frames
// decided by the simulated clock; a failing answer is logged and the thread goes on; the end
// of the engine drops what is pending.

#include "sdk/SdkThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "sdk/Sandbox.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

// Members are destroyed in reverse order, so the SDK thread object goes before the game and its
// runtime.
class SdkThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Scene("Empty", R"({"objects": []})");
        game.Boot();
        sdk::SdkThread::Attach();
    }
    testing_support::TestGame game;
    sdk::SdkThread thread{"Test SDK"};
};

TEST_F(SdkThreadTest, AnswersComeOnTheSdkThreadInTheFrameTheirDelayEnds) {
    std::atomic<int> ran{0};
    std::thread::id where;
    long long frame = 0;
    thread.Post(0.09, [&] {
        where = std::this_thread::get_id();
        frame = engine::Time::frameCount();
        // Raised last on purpose: once the test reads 1 from this atomic, the plain variables
        // where and frame written before it are visible too, without a lock.
        ++ran;
    });
    EXPECT_EQ(ran, 0) << "never inside the call";
    for (int i = 0; i < 5; ++i) game.rt().Step();
    EXPECT_EQ(ran, 0) << "0.083 s have passed";
    // Frames last 1/60 s, so the sixth ends at 0.1 s, the first one past the delay of 0.09 s.
    game.rt().Step();
    EXPECT_EQ(ran, 1) << "the first frame past 0.09 s waits for it";
    EXPECT_EQ(frame, 6);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_EQ(thread.Pending(), 0u);
}

TEST_F(SdkThreadTest, EqualDelaysKeepTheirOrderAndAFailingAnswerDoesNotStopTheThread) {
    std::vector<int> order;
    thread.Post(0, [&] { order.push_back(1); });
    // Throws between two answers that succeed. The 2 can only reach the list if the thread
    // outlives the exception.
    thread.Post(0, [] { throw std::runtime_error("broken answer"); });
    thread.Post(0, [&] { order.push_back(2); });
    game.rt().Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(game.rt().capture()->Contains("Test SDK: an answer failed: broken answer"));
}

TEST_F(SdkThreadTest, TheEndOfTheEngineDropsPendingAnswers) {
    std::atomic<int> ran{0};
    thread.Post(10, [&] { ++ran; });
    EXPECT_EQ(thread.Pending(), 1u);
    game.Boot();  // a new engine replaces the old one
    EXPECT_EQ(thread.Pending(), 0u);
    // 700 frames are about 11.7 s, longer than the 10 s delay, so an answer that had survived the
    // change of engine would have run by now.
    for (int i = 0; i < 700; ++i) game.rt().Step();
    EXPECT_EQ(ran, 0);
}

TEST(SdkSandbox, SettingsReadBackAsWrittenAndBadValuesKeepTheDefaults) {
    ads_test::SettingsGuard guard;
    sdk::AdSandbox s;
    s.fill = 0.25f;
    s.latencyMinMs = 10;
    s.latencyMaxMs = 20;
    s.loadError = "network";
    s.reward = "late";
    s.duplicate = true;
    sdk::Sandbox::SetAds("yandex", s);
    sdk::AdSandbox r = sdk::Sandbox::Ads("yandex");
    EXPECT_FLOAT_EQ(r.fill, 0.25f);
    EXPECT_FLOAT_EQ(r.latencyMinMs, 10);
    EXPECT_FLOAT_EQ(r.latencyMaxMs, 20);
    EXPECT_EQ(r.loadError, "network");
    EXPECT_EQ(r.reward, "late");
    EXPECT_TRUE(r.duplicate);

    // Four kinds of bad value. A fill that is no number and an unknown error name fall back to
    // their defaults, 1 and "none". A reversed range is put in order, so 300-50 reads as 50 to
    // 300. A boolean where a number is expected counts as 1 when true.
    engine::Settings::Set("sandbox.admob.fill", "lots");
    engine::Settings::Set("sandbox.admob.loadError", "meteor");
    engine::Settings::Set("sandbox.admob.latencyMs", "300-50");
    engine::Settings::Set("sandbox.admob.showError", true);
    sdk::AdSandbox bad = sdk::Sandbox::Ads("admob");
    EXPECT_FLOAT_EQ(bad.fill, 1);
    EXPECT_EQ(bad.loadError, "none");
    EXPECT_FLOAT_EQ(bad.latencyMinMs, 50);
    EXPECT_FLOAT_EQ(bad.latencyMaxMs, 300);
    EXPECT_FLOAT_EQ(bad.showError, 1);
}

}  // namespace
