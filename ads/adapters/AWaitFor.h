#pragma once
// A start-up gate of a network adapter: Wait runs a routine that checks the predicate at once
// and then every _timeDelay seconds of real time; as soon as the predicate is false it clears
// its handle and calls onFinish. A Wait while one is running is ignored (its onFinish is
// dropped). There is no time limit.

#include <functional>

#include "engine/core/Routine.h"
#include "framework/CoroutineHandle.h"
#include "framework/GlobalCoroutinePlayer.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class AWaitFor {
public:
    virtual ~AWaitFor() = default;
    void Wait(Framework::GlobalCoroutinePlayer* host, std::function<void()> onFinish);
    bool IsWaiting() const { return _cor_wait.IsRunning(); }

protected:
    AWaitFor(std::function<bool()> isNeedWait, float timeDelay)
        : _isNeedWait(std::move(isNeedWait)), _timeDelay(timeDelay) {}

private:
    engine::Routine CorWait(std::function<void()> onFinish);

    Framework::CoroutineHandle _cor_wait;
    std::function<bool()> _isNeedWait;
    float _timeDelay;
};

// Waits while the engine reports no internet reachability.
class WaitForInternetReachability : public AWaitFor {
public:
    WaitForInternetReachability();
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
