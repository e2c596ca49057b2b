#pragma once
// A handle to one routine running on a host component: it can stop that routine early and tell
// whether it is still pending. Routines started through it are named "#routine-N" on the host.
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace VantaSubmodules::VantaCommon::Framework {

class CoroutineHandle {
public:
    // An empty handle: nothing is running.
    CoroutineHandle() = default;

    // Starts routine on host (it runs at once to its first wait) and returns its handle. A
    // missing or inactive host starts nothing (the engine logs why) and gives an ended handle.
    static CoroutineHandle Start(engine::Component* host, engine::Routine routine);

    // The routine has started and has neither ended nor been stopped (also by its host going
    // away or being deactivated).
    bool IsRunning() const;
    // Stops the routine if it is still running; it is never resumed again.
    void Stop();
    // Whether the handle refers to a routine at all (running or not).
    bool valid() const { return _state != nullptr; }

private:
    struct State {
        bool started = false;  // the engine took the routine
        bool ended = false;    // it finished, or the engine dropped it (stopped, host gone)
        bool stopped = false;  // Stop was called
    };
    static engine::Routine Track(engine::Routine inner, std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
    engine::Ref<engine::Component> _host;
    std::string _name;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
