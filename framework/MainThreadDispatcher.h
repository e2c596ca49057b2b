#pragma once
// The main-thread dispatcher: one process-wide first-in first-out queue of work items guarded by
// one lock, drained once per frame (in LateUpdate) on the main thread. Each item runs as a short
// routine on the dispatcher's object, so an exception in one is logged with the dispatcher's
// name and the others still run. An item queued by another item during a drain runs in the
// same drain. The lock is held only to append and to take the queue, never while an item runs,
// so an item may queue more work without deadlocking.
//
// Items queued before the dispatcher exists wait for it; items left when it is destroyed (the
// engine shuts down) are dropped.

#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/IMainThreadExecutor.h"

namespace VantaSubmodules::VantaCommon::Framework {

class MainThreadDispatcher : public engine::Component, public IMainThreadExecutor {
public:
    // Queues action (ignored when empty). Callable from any thread.
    void ExecuteInMainThread(std::function<void()> action) override;
    // Runs every queued item, including items queued meanwhile.
    void LateUpdate() override;
    void OnDestroy() override;
    // Number of items waiting (tests).
    static size_t Pending();

private:
    static engine::Routine RunAction(std::function<void()> action);
    static std::mutex& Mutex();
    static std::deque<std::function<void()>>& Queue();
};

}  // namespace VantaSubmodules::VantaCommon::Framework
