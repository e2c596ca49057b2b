/*
 * Runs delayed jobs on one worker thread per SdkThread, timed by the simulated clock or, when
 * realClock is set, by the wall clock. Post queues a job under its due time; the engine's
 * pre-update hook calls AdvanceAll, which moves the clock forward and waits, up to a limit, until
 * each worker has finished what is due. Attach installs that hook, and the sentinel inside it
 * clears the queues and runs the resets when the engine goes. A static Registry links the
 * instances.
 */
#include "sdk/SdkThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SdkThread*> threads;
    std::vector<std::function<void()>> resets;
    // This and simulatedNow are atomic because Post reads them on whichever thread calls it,
    // without taking the registry mutex.
    std::atomic<bool> realClock{false};
    std::atomic<double> simulatedNow{0};
    engine::Engine* attached = nullptr;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Lives in the engine's hook list: when the engine is destroyed, so is this, and the SDKs
// forget what belonged to that run.
struct EngineSentinel {
    ~EngineSentinel() {
        R().attached = nullptr;
        SdkThread::ResetAll();
    }
};

}  // namespace

SdkThread::SdkThread(std::string name) : _name(std::move(name)) {
    {
        std::lock_guard lock(R().mutex);
        R().threads.push_back(this);
    }
    _thread = std::thread([this] { Run(); });
}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(R().mutex);
        std::erase(R().threads, this);
    }
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Queued jobs are dropped without running; a job already running is finished before join
        // returns.
        _jobs.clear();
        _realJobs.clear();
    }
    _wake.notify_all();
    _idle.notify_all();
    if (_thread.joinable()) _thread.join();
}

double SdkThread::WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdkThread::Post(double delaySeconds, std::function<void()> job) {
    if (!job) return;
    delaySeconds = std::max(0.0, delaySeconds);
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        if (R().realClock) {
            // The sequence number breaks ties, so jobs due at the same time run in the order they
            // were posted.
            _realJobs.emplace(std::make_pair(WallNow() + delaySeconds, ++_sequence), std::move(job));
        } else {
            _jobs.emplace(std::make_pair(R().simulatedNow.load() + delaySeconds, ++_sequence),
                          std::move(job));
        }
    }
    _wake.notify_all();
}

void SdkThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_stop) return;
        std::function<void()> job;
        // Real-time jobs go first, and one job is taken per pass, so _stop is checked between
        // jobs.
        if (!_realJobs.empty() && _realJobs.begin()->first.first <= WallNow()) {
            job = std::move(_realJobs.begin()->second);
            _realJobs.erase(_realJobs.begin());
        } else if (!_jobs.empty() && _jobs.begin()->first.first <= _clock) {
            job = std::move(_jobs.begin()->second);
            _jobs.erase(_jobs.begin());
        }
        if (job) {
            _running = true;
            // Unlocked while the job runs, so that the job can call Post itself.
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                engine::Log::Error(_name + ": an answer failed: " + e.what());
            } catch (...) {
                engine::Log::Error(_name + ": an answer failed with an unknown exception");
            }
            job = nullptr;  // its captures die here, on this thread, outside the lock
            lock.lock();
            _running = false;
            continue;
        }
        // Reached when nothing is due: wakes an Advance that is waiting for this thread to settle.
        _idle.notify_all();
        if (_realJobs.empty()) {
            _wake.wait(lock);
        } else {
            double due = _realJobs.begin()->first.first;
            // Sleeps until the earliest wall-clock job at most; a Post or Advance ends the wait
            // early.
            _wake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, due - WallNow())));
        }
    }
}

void SdkThread::Advance(double now) {
    std::unique_lock lock(_mutex);
    // The maximum keeps the clock from running backwards; Clear sets it to 0 for the next engine.
    _clock = std::max(_clock, now);
    auto settled = [this] {
        // _running matters as well: a job taken off the queue may still be in progress and may
        // post another that is already due.
        return _stop || (!_running && (_jobs.empty() || _jobs.begin()->first.first > _clock));
    };
    if (settled()) return;
    _wake.notify_all();
    if (!_idle.wait_for(lock, std::chrono::duration<double>(kAdvanceLimitSeconds), settled))
        engine::Log::Error(_name + ": answers due in this frame did not arrive within " +
                           std::to_string(static_cast<int>(kAdvanceLimitSeconds)) +
                           " s of real time; the frame goes on without them");
}

void SdkThread::Clear() {
    std::lock_guard lock(_mutex);
    _jobs.clear();
    _realJobs.clear();
    _clock = 0;
}

size_t SdkThread::Pending() const {
    std::lock_guard lock(_mutex);
    return _jobs.size() + _realJobs.size();
}

void SdkThread::SetRealClock(bool real) { R().realClock = real; }
bool SdkThread::RealClock() { return R().realClock; }
double SdkThread::SimulatedNow() { return R().simulatedNow; }

void SdkThread::AdvanceAll(double now) {
    // Set before the threads advance, so a job that posts an answer counts its delay from this
    // frame: at 10 s, a delay of 0.05 is due at 10.05.
    R().simulatedNow = now;
    std::vector<SdkThread*> threads;
    {
        std::lock_guard lock(R().mutex);
        // Copied so that the registry mutex is free while Advance waits.
        threads = R().threads;
    }
    for (SdkThread* t : threads) t->Advance(now);
}

void SdkThread::Attach() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || R().attached == e) return;
    R().attached = e;
    // Without this, a post before the next frame would count its delay from an old time.
    R().simulatedNow = engine::Time::realtimeAsDouble();
    // Shared, so copies of the hook hold one sentinel and its destructor runs once, when the last
    // copy goes.
    auto sentinel = std::make_shared<EngineSentinel>();
    e->AddPreUpdateHook([sentinel] { AdvanceAll(engine::Time::realtimeAsDouble()); });
}

void SdkThread::OnEngineGone(std::function<void()> reset) {
    std::lock_guard lock(R().mutex);
    R().resets.push_back(std::move(reset));
}

void SdkThread::ResetAll() {
    std::vector<SdkThread*> threads;
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(R().mutex);
        threads = R().threads;
        resets = R().resets;
    }
    // The queues are emptied before the resets, so jobs still queued cannot change what a reset
    // has just restored.
    for (SdkThread* t : threads) t->Clear();
    R().simulatedNow = 0;
    for (auto& reset : resets) reset();
}

}  // namespace sdk
