/*
 * Answers whether a control may react by combining its own flag with the CanvasGroups from its
 * object upwards, worked out afresh on each call. Awake makes sure the object has a rectangle and
 * asks for pointer event delivery.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace engine {

void Selectable::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UiEvents::EnsureInstalled();
}

RectTransform* Selectable::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the whole object is scanned, so another group on the same object can still
        // refuse.
        if (stop) break;
    }
    return true;
}

static const Register<Selectable> kSelectable("Selectable", [](TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
});

}  // namespace engine
