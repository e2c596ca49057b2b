/*
 * Calls a function once per frame from a coroutine; the two timed variants both await InternalDo
 * and differ only in the clock whose frame times are summed.
 */
#include "screen/Animate.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace cellbreak::screen {

engine::Routine Animate::DoScaledTime(float allTime, Func func) {
    co_await InternalDo(allTime, std::move(func), false);
}

engine::Routine Animate::DoRealTime(float allTime, Func func) {
    co_await InternalDo(allTime, std::move(func), true);
}

engine::Routine Animate::InternalDo(float allTime, Func func, bool unscaledDeltaTime) {
    float elapsed = 0;
    co_await engine::NextFrame();
    while (true) {
        // With allTime 0.2 and frames of 0.09 s, elapsed runs 0.09, 0.18, 0.27 and progress 0.45,
        // 0.9, 1: elapsed may pass allTime, progress is clamped.
        elapsed +=
            unscaledDeltaTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        float progress = allTime > 0 ? engine::Mathf::Clamp01(elapsed / allTime) : 0.0f;
        if (func) func(elapsed, progress);
        if (!(elapsed < allTime)) break;
        co_await engine::NextFrame();
    }
}

}  // namespace cellbreak::screen
