#pragma once
// Game time as the engine's frame sets it (frame step 2).
//
// unscaledDeltaTime is the real frame time (headless: simulated), capped at maxDeltaTime;
// deltaTime is that times timeScale. timeScale 0 pauses game time, fixed steps, scaled waits
// and deferred calls; real-time waits and the UI keep running. Main thread only.

namespace engine {

class Time {
public:
    // Scaled duration of this frame in seconds.
    static float deltaTime() { return static_cast<float>(S().deltaTime); }
    // Real duration of this frame in seconds (capped).
    static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
    // Duration of one fixed step (0.02 s unless settings say otherwise).
    static float fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
    // The global time scale: 0 while paused, 1 otherwise.
    static float timeScale() { return S().timeScale; }
    // Sets the global time scale (negative values clamp to 0).
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    // Scaled time since start.
    static float time() { return static_cast<float>(S().time); }
    static double timeAsDouble() { return S().time; }
    // Unscaled time since start, advanced per frame.
    static float unscaledTime() { return static_cast<float>(S().realtime); }
    // Real time since start (headless: simulated, so runs are deterministic).
    static float realtimeSinceStartup() { return static_cast<float>(S().realtime); }
    static double realtimeAsDouble() { return S().realtime; }
    // Number of frames begun since start (the first frame is 1).
    static long long frameCount() { return S().frameCount; }

    struct State {
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        double fixedDeltaTime = 0.02;
        double maxDeltaTime = 1.0 / 3.0;
        float timeScale = 1;
        double time = 0;
        double realtime = 0;
        double fixedAccumulator = 0;
        long long frameCount = 0;
    };
    // The engine's clock; the engine resets and advances it.
    static State& S() {
        static State state;
        return state;
    }
};

}  // namespace engine
