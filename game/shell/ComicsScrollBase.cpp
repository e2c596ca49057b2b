/*
 * Moves a page toward a target height and fades its edge masks, one step per frame. A derived
 * Start calls StartScroll to fix the start and the threshold; presses then only move the target
 * and set maskCode, and Update does the motion. Update also decides when the page counts as fully
 * scrolled, which the derived OnPress reads through lastClick.
 */
#include "game/shell/ComicsScrollBase.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cellbreak::shell {

engine::Vec3 ComicsScrollBase::SmoothDamp(engine::Vec3 current, engine::Vec3 target,
                                          engine::Vec3& velocity, float smoothTime,
                                          float deltaTime) {
    // Game Programming Gems 4, 1.10: the approximation Unity's SmoothDamp uses.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x, the share of the gap left after this frame. With smoothTime 0.3 and a
    // frame of 0.03 s, x is 0.2 and exp about 0.82; a page at rest 100 units short then ends about
    // 98.3 short, since it has to gain speed first.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec3 change = current - target;
    engine::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    engine::Vec3 output = target + (change + temp) * exp;
    // No overshoot past the target.
    engine::Vec3 toTarget = target - current;
    engine::Vec3 toOutput = output - target;
    // A positive dot product means the output lies beyond the target as seen from current. The
    // page then lands exactly on the target and the velocity becomes zero; the floor on deltaTime
    // avoids dividing by zero.
    if (toTarget.x * toOutput.x + toTarget.y * toOutput.y + toTarget.z * toOutput.z > 0) {
        output = target;
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

float ComicsScrollBase::PageHeight() const {
    if (auto* rt = GetComponent<engine::RectTransform>()) return rt->rect().height;
    return 0;
}

void ComicsScrollBase::StartScroll() {
    // The page's place comes from the interface layout; lay it out before reading it.
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->ForceLayout();
    targetPosition = initPosition = transform().localPosition();
    // The end mirrors the start around y = 0: a page starting at -400 is fully scrolled at 400. A
    // start at 0 or above counts as fully scrolled on the first Update.
    yTreshold = -transform().localPosition().y;
}

void ComicsScrollBase::ShowPage(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = sprite;
}

void ComicsScrollBase::ScrollOneStep() {
    maskCode = 1;
    // Measured from where the page is now, not from the old target, so quick presses during the
    // glide do not add up to whole steps.
    targetPosition = transform().localPosition() + engine::Vec3(0, step, 0);
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}

void ComicsScrollBase::Update() {
    // Tests the target, not the page itself, so lastClick is already true while the page still
    // glides to its end. The test repeats each frame, so lastClick stays set until the target is
    // moved back below the threshold.
    if (targetPosition.y >= yTreshold) {
        targetPosition = {0, yTreshold, 0};
        lastClick = true;
        maskCode = 2;
    }
    engine::Transform& t = transform();
    t.SetLocalPosition(SmoothDamp(t.localPosition(), targetPosition, velocity, smoothTime,
                                  engine::Time::deltaTime()));
    switch (maskCode) {
        case 0:
            FadeMask(0, 1);
            break;
        case 1:
            FadeMask(1, 1);
            break;
        case 2:
            FadeMask(1, 0);
            break;
        default:
            break;
    }
}

void ComicsScrollBase::FadeMask(float topMask, float bottomMask) {
    // The first mask of each pair holds the alpha for both; the second just receives the same
    // colour. At a fadeSpeed of 0.1 a full fade takes about ten frames, whatever their length.
    float b = upperMask1 ? upperMask1->color.a : 0;
    float a = lowerMask1 ? lowerMask1->color.a : 0;
    // Kept within 0..1 so the alpha lands on its goal instead of stalling one step short.
    if (topMask > b) b = std::min(1.0f, b + fadeSpeed);
    if (topMask < b) b = std::max(0.0f, b - fadeSpeed);
    if (bottomMask > a) a = std::min(1.0f, a + fadeSpeed);
    if (bottomMask < a) a = std::max(0.0f, a - fadeSpeed);
    const engine::Color upper = engine::Color::white().WithAlpha(b);
    const engine::Color lower = engine::Color::white().WithAlpha(a);
    if (upperMask1) upperMask1->color = upper;
    if (upperMask2) upperMask2->color = upper;
    if (lowerMask1) lowerMask1->color = lower;
    if (lowerMask2) lowerMask2->color = lower;
}

static const engine::Register<ComicsScrollBase> kComicsScrollBase(
    "ComicsScrollBase", [](engine::TypeBuilder<ComicsScrollBase>& t) {
        t.Field("smoothTime", &ComicsScrollBase::smoothTime);
        t.Field("upperMask1", &ComicsScrollBase::upperMask1);
        t.Field("upperMask2", &ComicsScrollBase::upperMask2);
        t.Field("lowerMask1", &ComicsScrollBase::lowerMask1);
        t.Field("lowerMask2", &ComicsScrollBase::lowerMask2);
        t.Field("fadeSpeed", &ComicsScrollBase::fadeSpeed);
        t.Method("OnPress", &ComicsScrollBase::OnPress);
    });

}  // namespace cellbreak::shell
