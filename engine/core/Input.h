#pragma once
// Input of the current frame: primary pointer (mouse or first finger), touches and keys.
//
// Backends queue platform events (QueuePointer, QueueKey, ...) at any point between frames;
// frame step 1 turns the queue into this frame's state: button down this frame / held / up
// this frame, pointer position (last known, kept after release), touches, keys down this
// frame. Positions are screen pixels with the origin at the bottom-left, y up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None, Space, Escape, Return, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Key from its script name: "Space", "Escape", "B", "1" (Alpha1), "F11"... None if unknown.
KeyCode KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary button (0) pressed in this frame / held / released in this frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels (bottom-left origin); kept after release.
    static Vec3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // --- backend side ---
    // Pointer moved to (x, y) in bottom-left-origin pixels.
    static void QueuePointerMove(Vec2 position);
    // Primary button went down / up at position.
    static void QueuePointerButton(bool down, Vec2 position);
    static void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void QueueKey(KeyCode key, bool down);
    // Frame step 1: applies the queued events to this frame's state.
    static void BeginFrame();
    // Forgets every state and queued event.
    static void Reset();
};

}  // namespace engine
