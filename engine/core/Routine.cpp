/*
 * Decides when a suspended routine may go on. The await_transform overloads write the wait into
 * the promise before the coroutine suspends; a later Step tests it against the clock, the frame
 * count, the predicate or the child, and resumes the coroutine once it is over. An exception rests
 * in the promise until the code that ran the coroutine takes it out and rethrows it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

void RethrowIfFailed(Routine::Handle h) {
    if (h.promise().exception) std::rethrow_exception(std::exchange(h.promise().exception, {}));
}

// Resumes h (and first its child) if the current wait is over. True when h has finished.
bool StepHandle(Routine::Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
        case Routine::WaitKind::None: ready = true; break;
        // A wait begun in frame 10 is over at a step in frame 11 or later.
        case Routine::WaitKind::Frame: ready = Time::frameCount() > p.frame; break;
        case Routine::WaitKind::Seconds: ready = Time::timeAsDouble() >= p.until; break;
        case Routine::WaitKind::Realtime: ready = Time::realtimeAsDouble() >= p.until; break;
        case Routine::WaitKind::Until: ready = p.predicate && p.predicate(); break;
        case Routine::WaitKind::Child:
            ready = StepHandle(p.child);
            if (ready) {
                RethrowIfFailed(p.child);
                p.child.destroy();
                p.child = {};
            }
            break;
    }
    if (!ready) return false;
    // The old wait is cleared before resuming, because the coroutine may record its next wait
    // during resume() and clearing afterwards would wipe it.
    p.wait = Routine::WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    RethrowIfFailed(h);
    return h.done();
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    until = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = Time::realtimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    // Taking the handle out keeps the parameter's destructor from destroying a child that is still
    // waiting.
    Handle h = childRoutine.Release();
    if (!h) return {true};
    h.resume();
    if (h.done()) {
        // The exception is moved out first, since destroying the frame destroys the promise that
        // holds it.
        auto ex = std::exchange(h.promise().exception, {});
        h.destroy();
        if (ex) std::rethrow_exception(ex);
        return {true};
    }
    child = h;
    wait = WaitKind::Child;
    return {false};
}

void Routine::Begin() {
    if (!_handle || _handle.done()) return;
    _handle.resume();
    RethrowIfFailed(_handle);
}

bool Routine::Step() { return !_handle || StepHandle(_handle); }

}  // namespace engine
