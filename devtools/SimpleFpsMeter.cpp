/*
 * Recomputes the frame rate and the box layout every frame, but writes to the UI only where a
 * value differs. The layout is derived from the screen width, so a resize or a new canvas scale is
 * picked up on the next update.
 */
#include "devtools/SimpleFpsMeter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vanta_common::Cheats {

static const engine::Register<SimpleFpsMeter> kSimpleFpsMeter("SimpleFpsMeter", [](auto&) {});

void SimpleFpsMeter::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    // A frame of 0.016 s gives 62, and a zero duration gives 0 rather than a division by zero.
    int fps = dt > 0 ? static_cast<int>(1.0f / dt) : 0;
    auto* text = gameObject().GetComponentInChildren<engine::Text>(true);
    auto* rt = GetComponent<engine::RectTransform>();
    if (!text || !rt) {
        _fps = fps;
        return;
    }
    // Screen pixels into canvas units, so the box keeps its share of the screen.
    float scale = 1;
    if (engine::Canvas* canvas = rt->rootCanvas()) scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // With a width of 1920 and a scale of 2, the side is 120 units and the font size 53.
    float side = static_cast<float>(engine::Screen::width()) / 8 / scale;
    int fontSize = static_cast<int>(static_cast<float>(engine::Screen::width()) / 18 / scale);
    if (rt->sizeDelta.x != side) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {side, side};
    }
    if (text->fontSize != fontSize) text->fontSize = fontSize;
    // The empty check makes a first reading of 0 appear, since it equals the initial _fps.
    if (fps != _fps || text->text.empty()) text->text = std::to_string(fps);
    _fps = fps;
}

}  // namespace Vanta_common::Cheats
