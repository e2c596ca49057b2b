// The small start-up services: the main-thread dispatcher across threads, the focus notifier,
// the connectivity probe, and routine handles on the routine host.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/ApplicationEventService.h"
#include "framework/CoroutineHandle.h"
#include "framework/SignalService.h"
#include "tests/ads/AdsTestSupport.h"

namespace framework_test {
namespace {

using namespace VantaSubmodules::VantaCommon::Framework;

// Runs small start-up services inside a booted ads game, where Steps advances the frames that
// drain queued work and resume routines. SetUp has to boot first, because the executor comes from
// the game's container and is only borrowed. Tests queue actions or start routines, step the game,
// and then read what was recorded in local variables. Those locals are captured by reference, so
// the frames that use them must run before the test returns.
class FrameworkStartupServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        executor = game.container->Resolve<IMainThreadExecutor>();
        ASSERT_NE(executor, nullptr);
    }
    ads_test::AdsGame game;
    IMainThreadExecutor* executor = nullptr;
};

TEST_F(FrameworkStartupServicesTest,
       ActionsFromABackgroundThreadRunOnTheMainThreadInOrderWithinTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i)
            executor->ExecuteInMainThread([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all three actions are queued before the frame and makes reading the list
    // from this thread free of a race.
    sdk.join();
    EXPECT_TRUE(order.empty()) << "nothing runs on the calling thread";
    game.Steps(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

TEST_F(FrameworkStartupServicesTest, WorkQueuedDuringADrainRunsInTheSameDrain) {
    std::vector<std::string> ran;
    // The queue holds two actions when the frame begins. The first one appends a third behind the
    // second, so the third runs last but still within the single step.
    executor->ExecuteInMainThread([&] {
        ran.push_back("first");
        executor->ExecuteInMainThread([&] { ran.push_back("queued by first"); });
    });
    executor->ExecuteInMainThread([&] { ran.push_back("second"); });
    game.Steps(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST_F(FrameworkStartupServicesTest, AFailingItemIsLoggedAndTheOthersStillRun) {
    int after = 0;
    // The exception must be caught around each action; if it left the drain, the action queued
    // behind it would not run in this frame.
    executor->ExecuteInMainThread([] { throw std::runtime_error("sdk callback failed"); });
    executor->ExecuteInMainThread([&] { ++after; });
    game.Steps(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(game.log().Contains("sdk callback failed"));
}

TEST_F(FrameworkStartupServicesTest, ManyThreadsQueueingAtOnceLoseNothing) {
    std::atomic<bool> go{false};
    // A plain int is enough because the increments run only in the drain on the main thread; the
    // other threads merely queue them.
    int runs = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            // Four threads with 500 actions each give the 2000 runs expected below.
            for (int i = 0; i < 500; ++i) executor->ExecuteInMainThread([&] { ++runs; });
        });
    go = true;
    // Frames run while the threads queue: the drain and the appends share the lock.
    for (int f = 0; f < 50; ++f) game.Steps(1);
    for (auto& t : threads) t.join();
    // Actions queued after the last of the 50 frames are still waiting, so one more drain follows
    // once no thread can add to them.
    game.Steps(1);
    EXPECT_EQ(runs, 2000);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

TEST_F(FrameworkStartupServicesTest, FocusChangesReachSubscribersOnly) {
    engine::GameObject* obj = engine::Engine::Get().CreateObject("ApplicationEventService");
    obj->AddComponent<ApplicationEventService>();
    // Nobody listens: nothing happens, and nothing is kept for a later subscriber.
    size_t lines = game.log().Size();
    engine::Engine::Get().NotifyFocus(false);
    EXPECT_EQ(game.log().Size(), lines);

    std::vector<bool> seen;
    auto token =
        ApplicationEventService::OnAppFocus().Add([&](bool focus) { seen.push_back(focus); });
    // This frame gives a stored focus change the chance to arrive late, so the empty list proves
    // that none was kept.
    game.Steps(1);
    EXPECT_TRUE(seen.empty()) << "the change before the subscription is not delivered late";
    engine::Engine::Get().NotifyFocus(false);
    engine::Engine::Get().NotifyFocus(true);
    ApplicationEventService::OnAppFocus().Remove(token);
    // Sent after the removal, so the list stays at the two changes seen while subscribed.
    engine::Engine::Get().NotifyFocus(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true})) << "a removed subscriber hears nothing";
}

TEST(FrameworkSignalServiceTest, AnyReachabilityCountsAsASignal) {
    using R = engine::Reachability::NetworkReachability;
    SignalService signal;
    const std::pair<R, bool> cases[] = {{R::NotReachable, false},
                                        {R::ReachableViaCarrierDataNetwork, true},
                                        {R::ReachableViaLocalAreaNetwork, true}};
    for (auto [reachability, expected] : cases) {
        // The service was made before the loop, so it has to read the reachability on each call
        // and cannot keep an earlier answer.
        engine::Reachability::SetOverride(reachability);
        EXPECT_EQ(signal.IsSignalExists(), expected) << engine::Reachability::Name(reachability);
    }
    // The override is static and would otherwise decide the reachability for later tests.
    engine::Reachability::SetOverride(std::nullopt);
}

// Counts once per frame and never finishes by itself, so it ends only when stopped from outside.
// The counter must outlive the routine.
engine::Routine Ticks(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(FrameworkStartupServicesTest, RoutineHandleStopsItsRoutineAndSeesItsHostGo) {
    auto* host = game.container->Resolve<GlobalCoroutinePlayer>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, game.container->Resolve<GlobalCoroutinePlayer>());
    int a = 0, b = 0;
    CoroutineHandle first = CoroutineHandle::Start(host, Ticks(&a));
    CoroutineHandle second = CoroutineHandle::Start(host, Ticks(&b));
    game.Steps(3);
    first.Stop();
    // The count is taken after Stop, so any later tick of the first routine would break the
    // equality below.
    int stoppedAt = a;
    game.Steps(3);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning()) << "stopping one routine leaves the host's others alone";
    EXPECT_GT(b, a);

    // Deactivating the host ends its routines, and the handle reports this although nobody called
    // Stop on it.
    host->gameObject().SetActive(false);
    game.Steps(1);
    EXPECT_FALSE(second.IsRunning());
    // Starting without a host gives a handle that is not running, the same state as a default-made
    // one, so callers can ask either without a null check.
    EXPECT_FALSE(CoroutineHandle::Start(nullptr, Ticks(&a)).IsRunning());
    EXPECT_FALSE(CoroutineHandle().IsRunning());
}

}  // namespace
}  // namespace framework_test
