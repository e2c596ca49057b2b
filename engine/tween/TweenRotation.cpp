/*
 * Turns the factor eased by Tweener into a local rotation and registers the component.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

void TweenRotation::Sample(float eased) {
    // Unclamped so that back-out can pass the end: from 0 to 90, an eased 1.08 gives about 97
    // degrees.
    transform().SetLocalRotation(Mathf::LerpUnclamped(from.degrees, to.degrees, eased));
}

static const Register<TweenRotation> kTweenRotation("TweenRotation",
                                                    [](TypeBuilder<TweenRotation>& t) {
                                                        t.Base<Tweener>();
                                                        t.Field("from", &TweenRotation::from);
                                                        t.Field("to", &TweenRotation::to);
                                                    });

}  // namespace engine
