#pragma once
// Button: raises onClick when a press that went down on it (or on one of its children) is
// released over it again, while it is active, enabled and interactable. Releasing elsewhere
// cancels the click. Clicks work while the game is paused (time scale 0).
//
// Scene JSON: {"type": "Button", "interactable": true,
//              "onClick": [{"target": "Door", "method": "Open"}]}

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    // Raised by a click; JSON: [{"target": "Object", "method": "Name"}].
    UiEvent<> onClick;

    // Clicks it as the pointer would: raises onClick only when active, enabled and interactable.
    void Click();

    // Takes presses, releases and clicks.
    unsigned HandledPointerEvents() const override { return Down | Up | IPointerHandler::Click; }
    // A pointer click: the same path as Click().
    void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine
