#pragma once
// CloseHint: on the hint picture; HideHint deactivates the object it sits on (the picture).

#include "engine/core/Component.h"

namespace cellbreak::episodes {

class CloseHint : public engine::Component {
public:
    // Deactivates this object.
    void HideHint();
};

}  // namespace cellbreak::episodes
