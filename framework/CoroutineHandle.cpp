#include "framework/CoroutineHandle.h"

#include "engine/core/Engine.h"

namespace VantaSubmodules::VantaCommon::Framework {
namespace {

// Marks the state ended when the routine's frame goes away: at its end, or when the engine
// drops it (stopped, host destroyed or deactivated).
template <class S>
struct EndGuard {
    std::shared_ptr<S> state;
    ~EndGuard() { state->ended = true; }
};

}  // namespace

engine::Routine CoroutineHandle::Track(engine::Routine inner, std::shared_ptr<State> state) {
    EndGuard<State> guard{state};
    state->started = true;
    co_await std::move(inner);
}

CoroutineHandle CoroutineHandle::Start(engine::Component* host, engine::Routine routine) {
    static unsigned long long next = 0;
    CoroutineHandle handle;
    handle._state = std::make_shared<State>();
    handle._host = host;
    handle._name = "#routine-" + std::to_string(++next);
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !host) {
        handle._state->ended = true;
        return handle;
    }
    engine->StartRoutine(host, handle._name, Track(std::move(routine), handle._state));
    // A host that refused the routine destroyed it unstarted.
    if (!handle._state->started) handle._state->ended = true;
    return handle;
}

bool CoroutineHandle::IsRunning() const {
    return _state && _state->started && !_state->ended && !_state->stopped &&
           _host.Get() != nullptr;
}

void CoroutineHandle::Stop() {
    if (!IsRunning()) return;
    _state->stopped = true;
    if (engine::Engine* engine = engine::Engine::Current(); engine && _host)
        engine->StopRoutines(_host.Get(), _name, false);
}

}  // namespace VantaSubmodules::VantaCommon::Framework
