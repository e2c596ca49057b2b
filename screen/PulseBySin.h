#pragma once
// PulseBySin: a breathing scale effect. Every frame the object's local scale moves between
// `start` (low point) and `target` (high point) along a sine, `time` pulses per second; at
// phase 0 it is halfway. Runs in real time by default, so it breathes on while paused.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cellbreak::screen {

class PulseBySin : public engine::Component {
public:
    engine::Vec3 start = engine::Vec3::one();   // scale at the low point
    engine::Vec3 target = engine::Vec3::one();  // scale at the high point
    float time = 1;                             // pulses per second
    bool useUnscaledTime = true;
    float a = 0;  // current phase in radians, [0, 2π)

    // Advances the phase and sets the local scale.
    void Update() override;
};

}  // namespace cellbreak::screen
