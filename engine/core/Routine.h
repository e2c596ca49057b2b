#pragma once
// Routines: C++20 coroutines that a component runs over several frames.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);      // scaled game time; stands still at timeScale 0
//       co_await engine::WaitForSecondsRealtime(1);  // real time; runs on while paused
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await engine::NextFrame();
//       co_await OtherRoutine();                     // runs it to its end first
//   }
//   StartCoroutine(Blink());   or, for a routine registered by name, StartCoroutine("Blink");
//
// A routine starts at once and runs to its first wait; the engine resumes waiting routines after
// the frame's Update (frame step 6). It belongs to its host component: it stops when the host
// is destroyed or its game object is deactivated. A routine is never resumed twice per frame.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, Realtime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;       // Seconds: game time; Realtime: real time
        long long frame = 0;    // Frame: the frame the wait began in
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;  // owned
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        // Starts the child at once; suspends only if it did not finish in its first step.
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
        // `co_yield nullptr` waits for the next frame, as `co_await NextFrame()` does.
        std::suspend_always yield_value(std::nullptr_t) { return await_transform(NextFrame{}); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    // Runs the routine from its start to its first wait (or end). Rethrows what it threw.
    void Begin();
    // Resumes it if its wait is over. Returns true once it has finished. Rethrows what it threw.
    bool Step();
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

}  // namespace engine
