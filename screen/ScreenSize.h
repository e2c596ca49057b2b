#pragma once
// ScreenSize: when its view opens, stretches an interface element (a comic page) downward in
// proportion to its width: its lower edge goes w / 0.9 below its anchors in "Comics2" and
// w / 1.2 elsewhere (w = the element's own width). Lay the element out with its top anchored.

#include "engine/core/Component.h"

namespace cellbreak::screen {

class ScreenSize : public engine::Component {
public:
    void Start() override;
};

}  // namespace cellbreak::screen
