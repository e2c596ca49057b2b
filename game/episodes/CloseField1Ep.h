#pragma once
// CloseField1Ep: the close catcher of episode 1's inventory, on the panel's child "CloseField":
// a collider behind the open panel that covers the view. A press on it (outside the panel)
// closes the panel while the inventory's items take taps.

#include "engine/core/Component.h"

namespace cellbreak::episodes {

class CloseField1Ep : public engine::Component {
public:
    // Closes the inventory it belongs to (the nearest one up the hierarchy) while `canPickItem`.
    void OnMouseDown() override;
};

}  // namespace cellbreak::episodes
