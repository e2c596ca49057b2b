/*
 * Sets the object's local scale from the factor that Tweener advances and eases, and registers
 * both ends as fields.
 */
#include "engine/tween/TweenScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

void TweenScale::Sample(float eased) {
    transform().SetLocalScale(Vec3::Lerp(from, to, eased));
}

static const Register<TweenScale> kTweenScale("TweenScale", [](TypeBuilder<TweenScale>& t) {
    t.Base<Tweener>();
    t.Field("from", &TweenScale::from);
    t.Field("to", &TweenScale::to);
});

}  // namespace engine
