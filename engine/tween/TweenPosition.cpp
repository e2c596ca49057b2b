/*
 * Sets the object's local position from the factor that Tweener advances and eases, and registers
 * the component with its two end points.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

void TweenPosition::Sample(float eased) {
    transform().SetLocalPosition(Vec3::Lerp(from, to, eased));
}

static const Register<TweenPosition> kTweenPosition("TweenPosition",
                                                    [](TypeBuilder<TweenPosition>& t) {
                                                        // Duration, curve and the other shared fields are
                                                        // registered with Tweener, not here.
                                                        t.Base<Tweener>();
                                                        t.Field("from", &TweenPosition::from);
                                                        t.Field("to", &TweenPosition::to);
                                                    });

}  // namespace engine
