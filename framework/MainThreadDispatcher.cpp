#include "framework/MainThreadDispatcher.h"

#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<MainThreadDispatcher> kMainThreadDispatcher("MainThreadDispatcher");

std::mutex& MainThreadDispatcher::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

void MainThreadDispatcher::ExecuteInMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

engine::Routine MainThreadDispatcher::RunAction(std::function<void()> action) {
    action();
    co_return;
}

void MainThreadDispatcher::LateUpdate() {
    // Take the whole queue under the lock, run it without the lock, and repeat until nothing
    // new arrived: items keep their order, and an item may queue more work.
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(Mutex());
            if (Queue().empty()) return;
            batch.swap(Queue());
        }
        for (auto& action : batch) {
            if (IsDestroyed()) return;
            StartCoroutine(RunAction(std::move(action)));
        }
    }
}

void MainThreadDispatcher::OnDestroy() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

}  // namespace VantaSubmodules::VantaCommon::Framework
