/*
 * Runs one listener through the current engine's SafeCall or, without an engine, in a local try
 * block that logs standard exceptions.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void InvokeSafely(Component& owner, const std::function<void()>& f) {
    if (Engine* e = Engine::Current()) return e->SafeCall(&owner, "an event listener", f);
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("Exception in an event listener of " + owner.typeName() + ": " + ex.what());
    }
}

}  // namespace engine
