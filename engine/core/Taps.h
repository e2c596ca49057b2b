#pragma once
// The one tap test of the system, used by every subsystem.
//
// A tap hits an object when (1) the pointer's screen position (mouse or first touch),
// converted to a world position with the main camera and with z set to 0, lies inside the
// world-space bounds of the object's sprite (borders included, on all three axes, so only
// sprites lying at z = 0 can be hit), (2) the time scale is not 0, and (3) the primary button
// went down in this frame on the game, that is not on a window that covers it (below). An
// inactive object has an empty box and cannot be hit.
//
// Windows that cover the game
// ---------------------------
// World taps are raw: a press on a UI button (the pause button, the inventory panel) is still a
// press on the world beneath it. The one exception is made here and nowhere else: while a
// window that covers the game is up (a full-screen ad or promotion window, the hint dialog and
// its picture, a dimming overlay), and wherever an ad banner lies, the press belongs to the
// window alone. PressedThisFrame, Held and IsTapped then say no, and no collider gets
// OnMouseDown; the UI step still gets the press, so the window's own buttons work as usual.
//
// A window covers the game in exactly one of two ways, both counted here:
//   - scene content: a GameCover component (engine/ui/GameCover.h) on the window's object
//     covers while that object is active (the whole screen, or only its own rectangle);
//   - code: the window holds a TapCover token for as long as it is up —
//       _cover = TapCover::FullScreen();          // in OnEnable, or when it opens
//       _cover = TapCover::Area(isOverWindow);    // a banner: only where it lies
//       _cover.Reset();                           // in OnDisable, or when it closes
//     The token uncovers when reset or destroyed, so a window that goes away cannot leave the
//     game covered. Main thread only.
// A covering window is drawn with UI elements: its own world sprites and colliders would be
// covered as well.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A window's claim on the pointer: while the token lives, presses on its area reach no world
// object. Move-only; a default-made token covers nothing.
class TapCover {
public:
    // Whether a screen point (pointer coordinates, origin bottom-left) lies on the window.
    using AreaTest = std::function<bool(Vec2 screen)>;

    TapCover() = default;
    // Covers the whole screen.
    static TapCover FullScreen();
    // Covers the screen points for which isOver says true (asked at every press).
    static TapCover Area(AreaTest isOver);

    TapCover(TapCover&& other) noexcept;
    TapCover& operator=(TapCover&& other) noexcept;
    TapCover(const TapCover&) = delete;
    TapCover& operator=(const TapCover&) = delete;
    ~TapCover();

    // The token covers something now.
    bool active() const { return _id != 0; }
    // Stops covering (nothing when it covers nothing).
    void Reset();

private:
    explicit TapCover(AreaTest isOver);
    std::uint64_t _id = 0;
};

class Taps {
public:
    // True when this frame's press hits obj's sprite (the three conditions above).
    static bool IsTapped(const GameObject* obj);
    // The pointer (first touch if any, else mouse) converted to world with z = 0.
    static Vec3 PointerWorld();
    // Pointer screen position: first touch if any, else mouse.
    static Vec2 PointerScreen();
    // The primary press went down in this frame on the game (not on a covering window).
    static bool PressedThisFrame();
    // The primary button (or first finger) is held on the game (not on a covering window).
    static bool Held();
    // The primary press went down in this frame, wherever it landed (the UI step's view).
    static bool PointerDownThisFrame();
    // Whether obj's sprite contains the world point. A yes in a frame whose press went down
    // counts as that press hitting something (see HitThisFrame).
    static bool Contains(const GameObject* obj, Vec3 world);
    // This frame's press met something that asked for it: a tap test or a sprite test said yes,
    // or a collider got OnMouseDown. Asked after Update (LateUpdate), it tells a press on bare
    // scenery from one that something answered.
    static bool HitThisFrame();
    // Counts this frame's press as hitting something (a collider's OnMouseDown, a custom test).
    static void MarkHit();

    // Some window covers the screen point (pointer coordinates).
    static bool IsCovered(Vec2 screen);
    // Number of live cover tokens (GameCover components included).
    static int CoverCount();
    // Forgets every cover (a new engine starts uncovered; old tokens then do nothing).
    static void ResetCovers();
};

}  // namespace engine
