#pragma once
// Selectable: the base of the UI controls the pointer works (Button, Slider). It takes the
// press that lands on it or its children, so presses never fall through a control, and it is
// interactable only while its own flag and every CanvasGroup above it (up to one that ignores
// its parents) allow it. No keyboard navigation and no colour transitions.

#include "engine/core/Component.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class RectTransform;

class Selectable : public Component, public IPointerHandler {
public:
    // The control's own switch; see IsInteractable for the whole answer.
    bool interactable = true;

    // Adds a RectTransform when the object has none; installs the UI pointer events.
    void Awake() override;
    // Its own flag and the CanvasGroups above allow interaction.
    bool IsInteractable() const;
    // A press that went down on it is held.
    bool isPressed() const { return _pressed; }
    // The control's RectTransform, or nullptr.
    RectTransform* rectTransform() const;

    // Takes presses and their release.
    unsigned HandledPointerEvents() const override { return Down | Up; }
    // Marks the control pressed.
    void OnPointerDown(const PointerEventData&) override { _pressed = true; }
    // Marks the control released.
    void OnPointerUp(const PointerEventData&) override { _pressed = false; }
    // A disabled control is not pressed.
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine
