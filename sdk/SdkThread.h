#pragma once
// The answering thread of one stand-in SDK. Every callback a stand-in makes to its caller runs
// here, never on the caller's thread and never inside the caller's call, as the vendor SDKs
// do. A job is posted with a delay; when it is due the thread runs it.
//
// Two clocks:
//  - Simulated (the default): the delay counts the engine's real-time clock, which is simulated
//    in headless runs and plays. At the start of every frame (before Update) the main thread
//    advances every SDK thread to the frame's time and waits until the jobs due by then have
//    run, up to a real-time limit (kAdvanceLimitSeconds). So a play gives the same answers in
//    the same frames on every run, and a still frame with nothing due costs one lock.
//  - Real: the delay is wall-clock time and jobs run whenever they fall due, concurrently with
//    the frame (stress tests of the hand-over to the main thread).
//
// An exception that escapes a job is caught and logged with the thread's name. When the engine
// goes away every pending job is dropped and the stand-ins forget their state (OnEngineGone), so
// the next engine starts from a clean SDK. Post is callable from any thread; Advance, SetRealClock
// and Attach only from the main thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace sdk {

class SdkThread {
public:
    // Longest real time a frame waits for the jobs due in it.
    static constexpr double kAdvanceLimitSeconds = 2.0;

    // Starts the thread; name appears in error lines ("AdMob SDK").
    explicit SdkThread(std::string name);
    // Drops what is pending and joins the thread.
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs job on this thread delaySeconds from now (negative counts as 0). Any thread.
    void Post(double delaySeconds, std::function<void()> job);
    // Simulated clock: the clock becomes now; returns once every job due by then has run (or
    // the limit passed, with an error line). No effect on the real clock.
    void Advance(double now);
    // Drops every pending job (a job that is running finishes).
    void Clear();
    // Jobs waiting (tests).
    size_t Pending() const;
    // True on this SDK's own thread.
    bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }
    const std::string& name() const { return _name; }

    // Switches every SDK thread to the wall clock (true) or back to the simulated clock. Jobs
    // already pending keep their due times in the clock they were posted with.
    static void SetRealClock(bool real);
    static bool RealClock();
    // The simulated clock of the SDKs (the frame time of the last Advance).
    static double SimulatedNow();
    // Advances every SDK thread (the frame hook calls it with the engine's real-time clock).
    static void AdvanceAll(double now);
    // Installs the frame hook in the running engine, once per engine. Main thread.
    static void Attach();
    // Registers a function run on the main thread when the engine the SDKs are attached to is
    // destroyed (the stand-ins reset their state there). Called once per stand-in at start.
    static void OnEngineGone(std::function<void()> reset);
    // Runs the OnEngineGone functions and clears every thread (tests that reuse a process).
    static void ResetAll();

private:
    void Run();
    static double WallNow();

    std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    // (due time, sequence) -> job; the sequence keeps jobs of equal due time in posting order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> _jobs;
    std::map<std::pair<double, uint64_t>, std::function<void()>> _realJobs;
    uint64_t _sequence = 0;
    double _clock = 0;     // simulated time this thread may run up to
    bool _running = false;  // a job is running now
    bool _stop = false;
    std::thread _thread;
};

}  // namespace sdk
