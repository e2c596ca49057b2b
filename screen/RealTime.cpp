/*
 * Forwards both readings to the engine's unscaled clocks and keeps no state itself.
 */
#include "screen/RealTime.h"

#include "engine/core/Time.h"

namespace cellbreak::screen {

float RealTime::time() {
    return engine::Time::realtimeSinceStartup();
}

float RealTime::deltaTime() {
    return engine::Time::unscaledDeltaTime();
}

}  // namespace cellbreak::screen
