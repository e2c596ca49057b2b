/*
 * Polls a predicate in a routine until it turns false, then calls the callback; _cor_wait marks
 * the running wait and turns a second one away.
 */
#include "ads/adapters/AWaitFor.h"

#include "engine/net/Reachability.h"

namespace VantaSubmodules::VantaCommon::AdsService {

void AWaitFor::Wait(Framework::GlobalCoroutinePlayer* host, std::function<void()> onFinish) {
    if (_cor_wait.IsRunning()) return;
    _cor_wait = Framework::CoroutineHandle::Start(host, CorWait(std::move(onFinish)));
}

engine::Routine AWaitFor::CorWait(std::function<void()> onFinish) {
    while (_isNeedWait && _isNeedWait()) co_await engine::WaitForSecondsRealtime(_timeDelay);
    // Cleared before onFinish, so IsWaiting is false inside the callback and it may start another
    // Wait.
    _cor_wait = {};
    if (onFinish) onFinish();
}

WaitForInternetReachability::WaitForInternetReachability()
    : AWaitFor(
          [] {
              return engine::Reachability::internetReachability() ==
                     engine::Reachability::NetworkReachability::NotReachable;
          },
          0.5f) {}

}  // namespace VantaSubmodules::VantaCommon::AdsService
