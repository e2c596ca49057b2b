#pragma once
// The base of every ad unit (one unit per ad type of a network adapter). It keeps the unit's
// ad type, the routine host its waits run on and the executor that moves SDK callbacks onto the
// main thread, and logs through BaseLogScript.
//
// Order: construct with the ad type -> Init (the adapter calls it once when the ads service sets
// the adapter up: keep host and executor, read the store's settings, set ScriptName, log
// "Init", start the first load) -> load / show cycles -> Dispose.
//
// Threads: an SDK callback must not touch the unit, the engine or the ads service; it wraps its
// work in an action and hands it to CallInMainThread. Wait, StartCoroutine and StopCoroutine
// are main-thread calls.

#include <functional>

#include "ads/AdsTypes.h"
#include "ads/BaseLogScript.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/AppConfig.h"
#include "framework/CoroutineHandle.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/IMainThreadExecutor.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class BaseAdScript : public BaseLogScript {
public:
    // Keeps the ad type this unit serves; nothing else.
    explicit BaseAdScript(AdsType adsType) : adsType(adsType) {}

    // Keeps host and executor, reads the unit's settings from appConfig, sets ScriptName, logs
    // "Init" and starts loading the first ad.
    virtual void Init(Framework::GlobalCoroutinePlayer* coroutinePlayer,
                      Framework::IMainThreadExecutor* mainThreadExecutor,
                      const Config::AppConfig& appConfig) = 0;
    // A loaded ad can be shown now.
    virtual bool IsReadyToShow() = 0;
    // This unit's ad is on screen now.
    virtual bool IsExecutingNow() = 0;
    // Drops the loaded ad and unsubscribes from the network.
    virtual void Dispose() = 0;

    // Stores the routine host.
    void SetCoroutinePlayer(Framework::GlobalCoroutinePlayer* coroutinePlayer);
    // Stores the executor.
    void SetMaintThreadExecutor(Framework::IMainThreadExecutor* mainThreadExecutor);
    // The ad type this unit serves.
    AdsType GetAdsType() const { return adsType; }

    // Starts routine on the routine host; an ended handle when there is no host.
    Framework::CoroutineHandle StartCoroutine(engine::Routine routine);
    // Stops a routine started here (no effect when it already ended).
    void StopCoroutine(Framework::CoroutineHandle& routine);
    // Waits seconds of real time on the routine host, then calls action (when set). At least one
    // frame passes, even for 0 s; stopping the handle first means action is never called.
    Framework::CoroutineHandle Wait(float seconds, std::function<void()> action);
    // Hands action to the main-thread executor (to the engine's main-thread queue, with an error
    // line, when there is none). Callable from any thread.
    void CallInMainThread(std::function<void()> action);

protected:
    engine::Ref<Framework::GlobalCoroutinePlayer> coroutinePlayer;
    Framework::IMainThreadExecutor* mainThreadExecutor = nullptr;
    const AdsType adsType;

private:
    static engine::Routine WaitRoutine(float seconds, std::function<void()> action);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
