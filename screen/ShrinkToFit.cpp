/*
 * Recomputes a uniform scale each frame from the element's own rectangle and the designed size, so
 * a change of room is followed without any notification.
 */
#include "screen/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace cellbreak::screen {

void ShrinkToFit::Update() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || size.x <= 0 || size.y <= 0) return;
    const engine::Rect room = rt->rect();
    // The tighter axis decides: a size of 400 x 300 in a room of 300 x 270 gives min(0.75, 0.9) =
    // 0.75.
    float s = std::clamp(std::min(room.width / size.x, room.height / size.y), 0.0f, 1.0f);
    engine::Vec3 scale = transform().localScale();
    // Written only when x or y differs; z is kept.
    if (scale.x != s || scale.y != s) transform().SetLocalScale({s, s, scale.z});
}

static const engine::Register<ShrinkToFit> kShrinkToFit("ShrinkToFit",
                                                        [](engine::TypeBuilder<ShrinkToFit>& t) {
                                                            t.Field("size", &ShrinkToFit::size);
                                                        });

}  // namespace cellbreak::screen
