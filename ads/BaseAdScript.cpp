/*
 * Gives ad units their timed waits and their route back to the main thread. Wait wraps an action
 * in WaitRoutine and passes it through StartCoroutine to the stored host, while CallInMainThread
 * hands an action to the stored executor or, failing that, to the current engine's queue. Host and
 * executor are to be set first; without them each path logs an error.
 */
#include "ads/BaseAdScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace VantaSubmodules::VantaCommon::AdsService {

void BaseAdScript::SetCoroutinePlayer(Framework::GlobalCoroutinePlayer* player) {
    coroutinePlayer = player;
}

void BaseAdScript::SetMaintThreadExecutor(Framework::IMainThreadExecutor* executor) {
    mainThreadExecutor = executor;
}

Framework::CoroutineHandle BaseAdScript::StartCoroutine(engine::Routine routine) {
    if (!coroutinePlayer) {
        engine::Log::Error(ScriptName() + " - no routine host to run a routine on");
        return Framework::CoroutineHandle::Start(nullptr, std::move(routine));
    }
    return Framework::CoroutineHandle::Start(coroutinePlayer.Get(), std::move(routine));
}

void BaseAdScript::StopCoroutine(Framework::CoroutineHandle& routine) {
    routine.Stop();
}

// Static with by-value parameters, so the suspended routine owns its action and keeps no pointer
// to the unit.
engine::Routine BaseAdScript::WaitRoutine(float seconds, std::function<void()> action) {
    long long startFrame = engine::Time::frameCount();
    co_await engine::WaitForSecondsRealtime(seconds);
    // A wait always lets at least one frame pass, so the action never runs in its caller's frame.
    if (engine::Time::frameCount() == startFrame) co_await engine::NextFrame();
    if (action) action();
}

Framework::CoroutineHandle BaseAdScript::Wait(float seconds, std::function<void()> action) {
    return StartCoroutine(WaitRoutine(seconds, std::move(action)));
}

void BaseAdScript::CallInMainThread(std::function<void()> action) {
    if (!action) return;
    if (!mainThreadExecutor) {
        // Never run it on the calling (SDK) thread: the engine's own main-thread queue serves.
        engine::Log::Error(ScriptName() +
                           " - no main-thread executor; the engine's main-thread queue is used");
        // With no current engine the action is dropped, since there is no main-thread queue to
        // take it.
        if (engine::Engine* engine = engine::Engine::Current()) engine->Post(std::move(action));
        return;
    }
    mainThreadExecutor->ExecuteInMainThread(std::move(action));
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
