/*
 * Lifts an interface element off the tap targets beneath it, once per LateUpdate. It first takes
 * back its previous lift, then measures the box in screen pixels and raises it against the boxes
 * from SafeAreaKeeper::TargetBoxes. The total is converted to canvas units, applied, and
 * remembered with the resulting position for the next frame.
 */
#include "screen/ClearOfTapTargets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "screen/SafeAreaKeeper.h"

namespace cellbreak::screen {

void ClearOfTapTargets::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || !rt->rootCanvas()) return;
    // The old lift is subtracted only while the element still stands where that lift left it;
    // after a move by other code the current position counts as the new place.
    if (_lifted && std::fabs(rt->anchoredPosition.x - _where.x) < 1e-3f &&
        std::fabs(rt->anchoredPosition.y - _where.y) < 1e-3f)
        rt->anchoredPosition.y -= _lift;
    _lifted = false;
    _lift = 0;
    rt->ForceLayout();
    engine::Rect box = rt->ScreenRect();
    float local = rt->rect().height;
    if (box.height <= 0 || local <= 0) return;
    const float top = engine::Screen::safeArea().yMax();
    const auto targets = SafeAreaKeeper::TargetBoxes();
    float raised = 0;
    // Each lift may bring the element onto a higher target: lift until it overlaps none.
    for (size_t round = 0; round <= targets.size(); ++round) {
        float needed = 0;
        for (const engine::Rect& t : targets)
            if (box.x < t.xMax() && t.x < box.xMax() && box.y < t.yMax() && t.y < box.yMax() + gap)
                needed = std::max(needed, t.yMax() + gap - box.y);
        // A raise that would cross the top of the safe area is dropped whole, while those of
        // earlier rounds are kept.
        if (needed <= 0 || box.yMax() + needed > top) break;
        box.y += needed;
        raised += needed;
    }
    if (raised <= 0) return;
    // Pixels to canvas units: a box 100 pixels high with a local height of 50, raised 30 pixels,
    // gets a lift of 15.
    _lift = raised * local / box.height;
    rt->anchoredPosition.y += _lift;
    rt->ForceLayout();
    _lifted = true;
    _where = rt->anchoredPosition;
}

static const engine::Register<ClearOfTapTargets> kClearOfTapTargets(
    "ClearOfTapTargets",
    [](engine::TypeBuilder<ClearOfTapTargets>& t) { t.Field("gap", &ClearOfTapTargets::gap); });

}  // namespace cellbreak::screen
