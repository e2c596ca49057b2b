#pragma once
// KeyPicture: a picture of the scenery that follows one saved integer key, re-read every frame:
// its sprite shows while the key reads 1 and is invisible otherwise (an open door over the closed
// one). It changes only the picture's alpha, so the object and its taps stay as they are.

#include <string>

#include "engine/core/Component.h"

namespace cellbreak::rooms {

class KeyPicture : public engine::Component {
public:
    // The saved key the picture follows.
    std::string key;

    void Update() override;
};

}  // namespace cellbreak::rooms
