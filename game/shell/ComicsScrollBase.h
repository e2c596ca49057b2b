#pragma once
// ComicsScrollBase: the mechanism both comic pages share. A comic page is a tall interface image
// inside a frame; each press scrolls it upward by `step` with a critically damped motion
// (smoothing time `smoothTime`) until the target reaches `yTreshold`, the height at which the
// page is fully scrolled (`lastClick`). Two pairs of edge masks fade toward the goal of
// `maskCode` by `fadeSpeed` per frame: 0 upper hidden / lower shown, 1 both shown, 2 upper
// shown / lower hidden.
//
// The component sits on the page ("ComicsPage"); a pointer press on the page is OnPress. The
// opening comics (ComicsScroll) and the closing one (EndComicsScroll) say what a press does once
// the page is fully scrolled.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace cellbreak::shell {

class ComicsScrollBase : public engine::Component, public engine::IPointerHandler {
public:
    // Smoothing time of the scroll, seconds.
    float smoothTime = 0.3f;
    // Scroll velocity kept between frames.
    engine::Vec3 velocity;
    // Target and starting local position of the page.
    engine::Vec3 targetPosition, initPosition;
    // Target height at which the page is fully scrolled.
    float yTreshold = 0;
    // Upward distance of one press.
    float step = 0;
    // The page is fully scrolled.
    bool lastClick = false;
    // Edge masks.
    engine::Ref<engine::Image> upperMask1, upperMask2, lowerMask1, lowerMask2;
    // Which mask goal applies: 0, 1 or 2.
    int maskCode = 0;
    // Alpha change per frame.
    float fadeSpeed = 0.1f;

    // What a press does.
    virtual void OnPress() = 0;
    // Moves each mask alpha one step toward topMask (upper pair) and bottomMask (lower pair).
    void FadeMask(float topMask, float bottomMask);
    // The page's rectangle height in canvas units.
    float PageHeight() const;
    // Unity-style critically damped move of current toward target; velocity is kept.
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target,
                                   engine::Vec3& velocity, float smoothTime, float deltaTime);

    void Update() override;
    unsigned HandledPointerEvents() const override { return Down; }
    void OnPointerDown(const engine::PointerEventData&) override { OnPress(); }

protected:
    // Start steps both pages share: the positions and the threshold.
    void StartScroll();
    // A press while not fully scrolled: masks both shown, target one step above the page.
    void ScrollOneStep();
    // Shows sprite on the page's image.
    void ShowPage(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace cellbreak::shell
