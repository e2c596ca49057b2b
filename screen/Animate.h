#pragma once
// Animate: a timed progress driver for animations made in code. A routine calls a function
// every frame with the elapsed seconds and the progress 0..1 until the duration has passed.
// It does not run itself: the caller starts the returned routine on a host component of its
// choice (the routine stops with that host). Scaled time stands still while the game is
// paused; real time does not.
//
//   StartCoroutine(Animate::DoRealTime(0.2f, [img](float, float p) { img->SetAlpha(p); }));
//
// The first call comes one frame after the start; the last call has progress 1 (for a
// duration above 0) and the routine ends in that frame. With duration 0 the function is called
// once, with progress 0.

#include <functional>

#include "engine/core/Routine.h"

namespace cellbreak::screen {

class Animate {
public:
    // Called with (elapsed seconds, progress 0..1); may be empty.
    using Func = std::function<void(float elapsed, float progress)>;

    // Runs over allTime seconds of scaled game time.
    static engine::Routine DoScaledTime(float allTime, Func func);
    // Runs over allTime seconds of real time (also while the game is paused).
    static engine::Routine DoRealTime(float allTime, Func func);
    // The routine both run; unscaledDeltaTime picks real frame time over scaled.
    static engine::Routine InternalDo(float allTime, Func func, bool unscaledDeltaTime);
};

}  // namespace cellbreak::screen
