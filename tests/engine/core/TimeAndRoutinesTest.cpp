// Routines, deferred calls, fixed steps and the time scale.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// Exercises coroutines, calls delayed by name and fixed steps on one component whose counters show
// what has run. The fixture boots a game, adds the component to an object and moves time on by
// stepping 60 frames for each second. Tests start a wait, change the time scale or the host's
// state, let time pass and read the counters.
struct Timers : Component {
    int scaledDone = 0, realDone = 0, invoked = 0, fixedSteps = 0, childSteps = 0, named = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Ping() { ++invoked; }
    Routine Scaled() {
        co_await WaitForSeconds(1);
        ++scaledDone;
    }
    Routine Real() {
        co_await WaitForSecondsRealtime(1);
        ++realDone;
    }
    Routine Child() {
        co_await NextFrame();
        ++childSteps;
        co_await NextFrame();
        ++childSteps;
    }
    // The value copied into named shows how far Child had come when Parent went on: 2 means it had
    // finished. The endless loop then keeps the routine alive until something stops it.
    Routine Parent() {
        co_await Child();
        named = childSteps;  // the child has finished before the parent goes on
        while (true) co_await NextFrame();
    }
};
// Invoke finds Ping and StartCoroutine finds Parent by these names. Scaled and Real aren't
// registered, so the tests start them by passing the routine itself.
const Register<Timers> kTimers("Timers", [](TypeBuilder<Timers>& t) {
    t.Method("Ping", &Timers::Ping);
    t.Routine("Parent", &Timers::Parent);
});

class TimeAndRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        rt = &game.Boot();
        obj = rt->engine().CreateObject("Host");
        timers = obj->AddComponent<Timers>();
        rt->Step();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.1 seconds gives 66 frames, even if
    // the product falls a hair below 66.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) rt->Step();
    }
    testing_support::TestGame game;
    Runtime* rt = nullptr;
    GameObject* obj = nullptr;
    Timers* timers = nullptr;
};

TEST_F(TimeAndRoutines, ScaledWaitsAndInvokeStandStillAtTimeScaleZeroRealtimeRunsOn) {
    timers->StartCoroutine(timers->Scaled());
    timers->StartCoroutine(timers->Real());
    timers->Invoke("Ping", 0.5f);
    EXPECT_TRUE(timers->IsInvoking("Ping"));
    Time::SetTimeScale(0);
    // Two seconds are longer than each of the waits, so a counter still at 0 means that its clock
    // stood still.
    Seconds(2);
    EXPECT_EQ(timers->scaledDone, 0);
    EXPECT_EQ(timers->invoked, 0);
    EXPECT_EQ(timers->realDone, 1);
    Time::SetTimeScale(1);
    // The scaled waits of 1 and 0.5 seconds begin to run down only now, and 1.1 seconds is enough
    // for both.
    Seconds(1.1);
    EXPECT_EQ(timers->scaledDone, 1);
    EXPECT_EQ(timers->invoked, 1);
    EXPECT_FALSE(timers->IsInvoking("Ping"));
}

TEST_F(TimeAndRoutines, CancelInvokeStopsThePendingCall) {
    timers->Invoke("Ping", 0.2f);
    timers->CancelInvoke("Ping");
    Seconds(1);
    EXPECT_EQ(timers->invoked, 0);
    // A cancelled name can be scheduled again. The fifth call would be due at 1.1, just after the
    // 1.05 seconds below.
    timers->InvokeRepeating("Ping", 0.1f, 0.25f);
    Seconds(1.05);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(timers->invoked, 4);
}

TEST_F(TimeAndRoutines, FixedStepsFollowScaledTime) {
    // The counter starts from 0 here because frames already run in SetUp may have added to it.
    timers->fixedSteps = 0;
    Seconds(1);
    // Fifty steps a second means 0.02 seconds each. Frames of 1/60 don't line up with that, hence
    // the tolerance of one step.
    EXPECT_NEAR(timers->fixedSteps, 50, 1);
    timers->fixedSteps = 0;
    Time::SetTimeScale(0.5f);
    Seconds(1);
    EXPECT_NEAR(timers->fixedSteps, 25, 1);
    timers->fixedSteps = 0;
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(timers->fixedSteps, 0);
    Time::SetTimeScale(1);
}

TEST_F(TimeAndRoutines, RoutineStopsWhenHostIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*end)(GameObject*);
    };
    const Case cases[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }},
        {"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
    };
    for (const Case& c : cases) {
        GameObject* host = rt->engine().CreateObject(c.name);
        auto* t = host->AddComponent<Timers>();
        t->StartCoroutine(t->Scaled());
        rt->Step();
        c.end(host);
        // The wait lasts 1 second, so a routine that was still alive would have finished by now.
        Seconds(1.5);
        // The component is read only in the deactivated case; the destroyed one may no longer
        // exist. For that case the check is that no exception was logged.
        if (std::string(c.name) == "deactivated") {
            EXPECT_EQ(t->scaledDone, 0) << c.name;
            host->SetActive(true);  // reactivation does not resume a stopped routine
            Seconds(1.5);
            EXPECT_EQ(t->scaledDone, 0) << c.name;
        }
    }
    EXPECT_FALSE(rt->capture()->Contains("Exception"));
}

TEST_F(TimeAndRoutines, NestedRoutineFinishesBeforeParentGoesOnAndNamedStartStop) {
    timers->StartCoroutine("Parent");
    // Three frames cover the two NextFrame waits in Child and the return to Parent.
    rt->Step();
    rt->Step();
    rt->Step();
    EXPECT_EQ(timers->childSteps, 2);
    EXPECT_EQ(timers->named, 2);
    timers->StopCoroutine("Parent");
    // An unknown routine name leads to a log line with that name, not to a crash.
    timers->StartCoroutine("NoSuchRoutine");
    EXPECT_TRUE(rt->capture()->Contains("NoSuchRoutine"));
}

}  // namespace
