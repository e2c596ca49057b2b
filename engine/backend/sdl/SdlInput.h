#pragma once
// Turns SDL events into engine input: the mouse's left button and position are the primary
// pointer (converted to the engine's bottom-left origin), the first finger down is the pointer
// on touch screens (every finger is also a Touch), keys become KeyCodes. Window events become
// screen size, focus and quit notices; F11 and Alt+Enter ask for a fullscreen toggle.
//
// Does not: own the window or talk to the engine's frame; it only queues input and reports
// what the window loop must do.

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

#include "engine/core/Input.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlInput {
public:
    // What one event asks of the window loop.
    struct Outcome {
        bool redraw = false;            // the picture must be drawn again (exposed, resized)
        bool toggleFullscreen = false;  // F11 or Alt+Enter
        bool quit = false;
    };

    // Queues the event's input in engine::Input, updates engine::Screen, and notifies engine
    // of focus changes and quit requests. windowHeight converts to the bottom-left origin.
    Outcome Handle(const SDL_Event& event, Engine& engine, int windowWidth, int windowHeight);
    // The engine key for an SDL key (KeyCode::None for keys the engine does not name).
    static KeyCode MapKey(SDL_Keycode key);
    // Forgets fingers (a new window session).
    void Reset();

private:
    std::map<SDL_FingerID, int> _fingers;  // SDL finger -> small engine finger id
    SDL_FingerID _primary = 0;
    bool _hasPrimary = false;
    int _nextFinger = 0;
};

}  // namespace engine::sdl
