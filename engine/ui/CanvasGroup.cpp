/*
 * Exposes the group's settings to scene content under their field names; the component itself only
 * holds the values and acts on nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Registry.h"

namespace engine {

static const Register<CanvasGroup> kCanvasGroup("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

}  // namespace engine
