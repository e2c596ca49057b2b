/*
 * Runs the timed waits of an ad unit and answers questions about a list of units. Reload and
 * WaitEarnReward each keep one routine handle but treat a second call differently: Reload ignores
 * it while one is pending, and WaitEarnReward stops the running wait and starts again.
 */
#include "ads/adapters/NetworkAdUnit.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "screen/StringXts.h"

namespace VantaSubmodules::VantaCommon::AdsService {

// With no current engine the work is dropped.
void NetworkAdUnit::MainFallback(std::function<void()> work) {
    // Without an executor the engine's own main-thread queue serves; never the SDK thread.
    if (engine::Engine* e = engine::Engine::Current()) e->Post(std::move(work));
}

void NetworkAdUnit::Reload(float seconds, std::function<void()> load) {
    if (_reload.IsRunning()) return;
    auto weak = weak_from_this();
    _reload = Wait(seconds, [weak, load = std::move(load)] {
        // The handle is cleared before load runs, so a load that fails at once can schedule the
        // next Reload. load runs even when the unit is gone and must check that itself.
        if (auto self = weak.lock()) self->_reload = {};
        if (load) load();
    });
}

void NetworkAdUnit::WaitEarnReward(double seconds, std::function<bool()> earned,
                                   std::function<void()> onEnd) {
    _waitEarnReward.Stop();
    _waitEarnReward =
        StartCoroutine(CorWaitEarnReward(seconds, std::move(earned), std::move(onEnd)));
}

engine::Routine NetworkAdUnit::CorWaitEarnReward(double seconds, std::function<bool()> earned,
                                                 std::function<void()> onEnd) {
    double start = engine::Time::realtimeAsDouble();
    for (;;) {
        double spent = engine::Time::realtimeAsDouble() - start;
        if ((earned && earned()) || spent >= seconds) {
            ScriptLog("Spend time: " + std::to_string(spent));
            // Cleared before onEnd, so IsWaitingForReward is false inside it.
            _waitEarnReward = {};
            if (onEnd) onEnd();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

NetworkUnits::List NetworkUnits::Select(const List& units, AdsType type, const char* query,
                                        const std::string& duplicate) {
    List found;
    for (const auto& unit : units)
        if (unit->GetAdsType() == type) found.push_back(unit);
    if (found.size() > 1)
        cellbreak::screen::StringXts::LogEditor(std::string("Error in ") + query +
                                                "(AdsType): " + duplicate + ToString(type));
    return found;
}

bool NetworkUnits::IsReadyForShow(const List& units, AdsType type, const std::string& duplicate) {
    const List found = Select(units, type, "IsReadyForShow", duplicate);
    // Only the first unit counts here, while IsExecutionNow asks one after another until one is
    // busy; with two units of a type the answers may concern different ones.
    return !found.empty() && found.front()->IsReadyToShow();
}

bool NetworkUnits::IsExecutionNow(const List& units, AdsType type, const std::string& duplicate) {
    for (const auto& unit : Select(units, type, "IsExecutionNow", duplicate))
        if (unit->IsExecutingNow()) return true;
    return false;
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
