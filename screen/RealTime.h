#pragma once
// RealTime: time that the game's time scale does not affect (it runs on while paused).

namespace cellbreak::screen {

class RealTime {
public:
    // Seconds since start, unaffected by the time scale.
    static float time();
    // The last frame's duration in seconds, unaffected by the time scale.
    static float deltaTime();
};

}  // namespace cellbreak::screen
