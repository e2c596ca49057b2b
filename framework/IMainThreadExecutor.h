#pragma once
// The move of an action onto the main thread: SDK callbacks arrive on their own threads and
// hand their work to ExecuteInMainThread, which runs it on the main thread within the next
// frame, in the order queued.

#include <functional>

namespace VantaSubmodules::VantaCommon::Framework {

class IMainThreadExecutor {
public:
    virtual ~IMainThreadExecutor() = default;
    // Queues action to run once on the main thread. Callable from any thread.
    virtual void ExecuteInMainThread(std::function<void()> action) = 0;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
