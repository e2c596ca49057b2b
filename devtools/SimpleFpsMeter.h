#pragma once
// SimpleFpsMeter: the frame rate (1 / this frame's real duration, truncated) shown in the
// screen's top-left corner: a box whose side is an eighth of the screen width, the number left
// and middle, bold, at a font size of the screen width / 18. It draws only while its object is
// active (the overlay is on) and changes its text only when the number changes.

#include "engine/core/Component.h"

namespace Vanta_common::Cheats {

class SimpleFpsMeter : public engine::Component {
public:
    int _fps = 0;
    void Update() override;
};

}  // namespace Vanta_common::Cheats
