#pragma once
// What the ad units of the three network adapters share on top of BaseAdScript: the hand-over
// of SDK callbacks to the main thread, the single pending reload, the wait for a late reward,
// and the guard around SDK calls.
//
//  - Poster<Self>() makes what SDK callbacks post through: called on any thread, it only hands
//    the work to the main-thread executor; the work runs there if the unit still exists.
//  - Reload(seconds, load) schedules load after seconds of real time unless a reload is
//    already pending (so two failures in a row schedule one reload).
//  - WaitEarnReward(seconds, onEnd) checks every frame, the first time at once, whether the
//    reward has been earned; it ends when it has or seconds of real time passed, logs
//    "Spend time: {0}" and calls onEnd.
//  - CloseWhenRewardSettles(seconds, &Self::flag, &Self::HandleOnClose) is a rewarded unit's
//    close: at once when the reward is in, else after WaitEarnReward.
//  - SdkCall(what, f) runs an SDK call; an exception from the SDK is logged as an error line
//    and reported as false, so a failing SDK never breaks the unit's promise to its caller.
// Units are owned by shared pointers (their adapter holds them).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/BaseAdScript.h"
#include "engine/core/Log.h"
#include "framework/CoroutineHandle.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class NetworkAdUnit : public BaseAdScript, public std::enable_shared_from_this<NetworkAdUnit> {
public:
    using BaseAdScript::BaseAdScript;

    // Hands work for a unit of type Self to the main thread; callable from any thread. The
    // work runs there only while the unit still exists.
    template <class Self>
    struct MainPoster {
        std::weak_ptr<NetworkAdUnit> weak;
        Framework::IMainThreadExecutor* executor = nullptr;
        template <class F>
        void operator()(F f) const {
            std::function<void()> work = [weak = weak, f = std::move(f)]() mutable {
                if (auto unit = weak.lock()) f(static_cast<Self&>(*unit));
            };
            if (executor) {
                executor->ExecuteInMainThread(std::move(work));
            } else {
                MainFallback(std::move(work));
            }
        }
    };
    // A poster for this unit (main thread: it reads the executor given to Init).
    template <class Self>
    MainPoster<Self> Poster() {
        return MainPoster<Self>{weak_from_this(), mainThreadExecutor};
    }
    // True while a reload wait is pending.
    bool IsReloadPending() const { return _reload.IsRunning(); }
    // The reward-wait routine is running.
    bool IsWaitingForReward() const { return _waitEarnReward.IsRunning(); }

protected:
    void Reload(float seconds, std::function<void()> load);
    void StopReload() { _reload.Stop(); }
    // Stops an earlier reward wait and starts a new one.
    void WaitEarnReward(double seconds, std::function<bool()> earned, std::function<void()> onEnd);
    // A rewarded unit's close: `handleClose` runs at once when the unit's `earned` flag is
    // already set, else after WaitEarnReward(seconds), when the reward comes or the time is up;
    // only while the unit still exists.
    template <class Self>
    void CloseWhenRewardSettles(double seconds, bool Self::*earned, void (Self::*handleClose)()) {
        Self& self = static_cast<Self&>(*this);
        if (self.*earned) return (self.*handleClose)();
        auto weak = weak_from_this();
        WaitEarnReward(
            seconds,
            [weak, earned] {
                auto u = weak.lock();
                return u && static_cast<Self&>(*u).*earned;
            },
            [weak, handleClose] {
                if (auto u = weak.lock()) (static_cast<Self&>(*u).*handleClose)();
            });
    }
    template <class F>
    bool SdkCall(const char* what, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error(ScriptName() + " - " + what + " failed in the SDK: " + e.what());
        } catch (...) {
            engine::Log::Error(ScriptName() + " - " + what + " failed in the SDK");
        }
        return false;
    }

    Framework::CoroutineHandle _reload;
    Framework::CoroutineHandle _waitEarnReward;

protected:
    static void MainFallback(std::function<void()> work);
    engine::Routine CorWaitEarnReward(double seconds, std::function<bool()> earned,
                                      std::function<void()> onEnd);
};

// The unit queries the three network adapters answer alike, over an adapter's units. More than
// one unit of a type is a set-up error, logged in the editor only as "Error in QUERY(AdsType): "
// followed by `duplicate` and the type's name.
struct NetworkUnits {
    using List = std::vector<std::shared_ptr<NetworkAdUnit>>;
    // The units of `type`.
    static List Select(const List& units, AdsType type, const char* query,
                       const std::string& duplicate);
    // The first unit of `type` is ready to show.
    static bool IsReadyForShow(const List& units, AdsType type, const std::string& duplicate);
    // Some unit of `type` is loading or showing.
    static bool IsExecutionNow(const List& units, AdsType type, const std::string& duplicate);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
