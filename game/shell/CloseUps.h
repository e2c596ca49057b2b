#pragma once
// CloseUps: the close-ups a view opens over itself (a keypad's panel, the pin lock), known to the
// back step of the pause controller so that Escape (a phone's back button) closes the open one
// before it pauses the game.
//
// A component that owns a close-up adds it once when its view opens; the entry is forgotten when
// that component goes away. Main thread only. Does not: decide what closing means (the owner's
// own close operation runs, the one its close button calls).

#include <functional>

#include "engine/core/Component.h"

namespace cellbreak::shell {

class CloseUps {
public:
    // Registers owner's close-up: isOpen says whether it shows now, close closes it.
    static void Add(engine::Component* owner, std::function<bool()> isOpen,
                    std::function<void()> close);
    // Closes the first open close-up of a live owner. False when none is open.
    static bool CloseOpen();
};

}  // namespace cellbreak::shell
