#pragma once
// UiEvents: the UI's pointer step. Once per engine it installs a pre-update hook (after Start,
// before Update) that hit-tests the primary pointer against the UI and sends pointer events to
// handlers (see IPointerHandler): the topmost raycast target under the pointer is the one drawn
// on top (highest canvas sort order, then latest in hierarchy order). It does not read the time
// scale, so the UI works while the game is paused. It does not stop world colliders from
// getting OnMouseDown (world taps are raw; game code asks IsPointerOverUi where it cares),
// except on a window that covers the game, which is decided in one place: Taps.h.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class UiEvents {
public:
    // Pixels the pointer moves from where it went down before a thresholded drag begins.
    static constexpr float kDragThreshold = 10;

    // The pointer was over a raycast target when this frame's UI step ran (computed now when
    // the step has not run this frame).
    static bool IsPointerOverUi();
    // The object of the topmost raycast target containing the screen point, or nullptr.
    static GameObject* HitTest(Vec2 screen);
    // The handler that took the press being held, or nullptr.
    static GameObject* pressedObject();
    // Installs the UI step in the running engine unless it is installed there already.
    static void EnsureInstalled();
    // One frame of pointer processing (what the installed hook runs).
    static void ProcessFrame();
};

}  // namespace engine
