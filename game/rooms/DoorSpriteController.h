#pragma once
// DoorSpriteController: the open grating door in the prison view. When the view opens, the
// object hides itself while the grating lock is still closed ("GratingLock" reads 0); otherwise
// it stays as the scene has it. It does not follow the key afterwards.

#include "engine/core/Component.h"

namespace cellbreak::rooms {

class DoorSpriteController : public engine::Component {
public:
    // Hides this object when "GratingLock" reads 0.
    void Start() override;
};

}  // namespace cellbreak::rooms
