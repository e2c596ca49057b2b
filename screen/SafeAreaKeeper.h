#pragma once
// SafeAreaKeeper: keeps a tap target (an arrow, the inventory panel, a hint button) inside the
// screen's safe area, away from notches and rounded corners. It measures the object's box on
// the screen — its sprite's bounds in the world, or its interface rectangle — and when part of
// the box lies in an unsafe inset it moves the object inward by exactly that much. It does so
// in its Update, so tap tests later in the frame meet the kept box even when a controller has
// just put the object back at its scene position, and again in LateUpdate, after everything
// else has moved it, so the frame is drawn where taps land.
//
// Order and rules:
// - It undoes its own move before measuring again, so the object goes back home when the
//   insets shrink. A move made by anyone else (a tween, a camera anchor, code hiding the
//   object at x = -100) becomes the new home.
// - An object whose box is entirely off the screen (put out of reach on purpose) is left alone.
// - A box partly past the screen's edge is brought fully onto the screen as well.
// - A box wider or taller than the safe area is centred on it along that axis.
//
// Every target also stays below the ad banner at the top of the screen, as every interface
// element does: the banner takes its presses for itself, so a target under it (an arrow moved
// to the top of a view) could not be pressed.
//
// Does not: move anything but its own object. The boxes of all kept targets are listed for others
// (remark bubbles) to avoid.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "screen/BannerHeight.h"

namespace cellbreak::screen {

class SafeAreaKeeper : public engine::Component {
public:
    using IAdsService = BannerHeight::IAdsService;

    // Injection: the ads service whose banner interface targets stay below (nullptr: none).
    void Construct(IAdsService* adsService) { _banner.Set(adsService); }
    // The object's box on the screen now (pixels, bottom-left origin): its sprite's bounds, or
    // its interface rectangle; nothing when it has neither or is inactive.
    std::optional<engine::Rect> ScreenBox() const;
    // The on-screen boxes of every kept target that is active and at least partly on the
    // screen, where its keeper puts them this frame.
    static std::vector<engine::Rect> TargetBoxes();

    void Update() override;
    void LateUpdate() override;

private:
    void Keep();
    // Where this target may lie: the safe area, less the banner.
    engine::Rect Area() const;

    BannerHeight _banner;

    bool _placed = false;  // whether this component moved the object last
    engine::Vec3 _where;   // the object's position (world, or anchored) after that move
    engine::Vec3 _offset;  // the move, in the same units
};

// The part of box that sticks out of area on each axis, as the move that brings it back in
// (pixels); a box larger than area along an axis is centred on it.
engine::Vec2 IntoArea(const engine::Rect& box, const engine::Rect& area);

}  // namespace cellbreak::screen
