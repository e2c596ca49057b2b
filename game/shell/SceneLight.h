#pragma once
// SceneLight: the light the world sprites of a view are lit by. Its intensity shades the world
// when a frame is collected for drawing: at 1 the pictures show as drawn, below 1 a black sheet
// of 1 - intensity over every world sprite darkens them in proportion, above 1 a white wash
// brightens them. The sprites keep their own colours (a still view under a sheet is plain
// copies of its pictures, where one tint per sprite would cost a software renderer a colour
// multiply on every pixel). Interface canvases are not lit.
//
// The first enabled light on an active object lights the frame; others wait their turn.
// Does not: cast shadows or light per area.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RenderList.h"

namespace cellbreak::shell {

class SceneLight : public engine::Component {
public:
    // Brightness factor of the world; 1 shows pictures as drawn.
    float intensity = 1;

    // The light that lights the frame now, or nullptr.
    static SceneLight* Current();
    // Applies the current light to collected draw items (world sprites only).
    static void Light(std::vector<engine::DrawItem>& items);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cellbreak::shell
