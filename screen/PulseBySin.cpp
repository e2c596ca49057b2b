/*
 * Advances a phase by the frame's duration and turns its sine into a blend between two scales,
 * which it writes to the object's transform.
 */
#include "screen/PulseBySin.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace cellbreak::screen {

namespace {
const engine::Register<PulseBySin> kPulseBySin("PulseBySin",
                                               [](engine::TypeBuilder<PulseBySin>& t) {
                                                   t.Field("start", &PulseBySin::start);
                                                   t.Field("target", &PulseBySin::target);
                                                   t.Field("time", &PulseBySin::time);
                                                   t.Field("useUnscaledTime",
                                                           &PulseBySin::useUnscaledTime);
                                                   t.Field("a", &PulseBySin::a);
                                               });
}  // namespace

void PulseBySin::Update() {
    constexpr float kTwoPi = 2 * engine::Mathf::PI;
    float dt = useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Wrapping keeps the phase small, so float precision does not fade over a long run.
    a = std::fmod(a + dt * time * kTwoPi, kTwoPi);
    // fmod keeps the sign of its first argument, so a negative `time` gives a negative remainder.
    if (a < 0) a += kTwoPi;
    // Maps the sine from -1..1 to 0..1: phase π/2 gives 1, the target scale, and 3π/2 gives 0, the
    // start scale.
    float t = (std::sin(a) + 1) / 2;
    transform().SetLocalScale(start + (target - start) * t);
}

}  // namespace cellbreak::screen
