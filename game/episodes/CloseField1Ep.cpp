/*
 * Turns a press on the catcher into closing the inventory panel that contains it, found by
 * climbing the hierarchy at press time, so no scene reference is needed.
 */
#include "game/episodes/CloseField1Ep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/episodes/EpisodeInventory.h"

namespace cellbreak::episodes {

void CloseField1Ep::OnMouseDown() {
    for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
        auto* inventory = t->gameObject().GetComponent<EpisodeInventory>();
        if (!inventory) continue;
        // The nearest inventory ends the search even when canPickItem is false.
        if (inventory->canPickItem) inventory->CloseInventoryPanel();
        return;
    }
}

static const engine::Register<CloseField1Ep> kCloseField1Ep("CloseField1Ep");

}  // namespace cellbreak::episodes
