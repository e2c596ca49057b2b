/*
 * Sets an element's lower edge from its laid-out width, once, in Start.
 */
#include "screen/ScreenSize.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace cellbreak::screen {

void ScreenSize::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) {
        engine::Log::Error("ScreenSize on '" + gameObject().name() +
                           "': the object has no RectTransform");
        return;
    }
    // The width is read next, so the layout has to be current first.
    rt->ForceLayout();
    const float w = rt->rect().width;
    // Negative, because the edge goes down: a width of 900 gives -1500, hence an offset of -1000
    // in "Comics2" and -750 elsewhere.
    const float k = w / -0.6f;
    if (engine::SceneManager::GetActiveSceneName() == "Comics2")
        rt->SetOffsetMin({0, k / 1.5f});
    else
        rt->SetOffsetMin({0, k * 0.5f});
    rt->ForceLayout();
}

static const engine::Register<ScreenSize> kScreenSize("ScreenSize");

}  // namespace cellbreak::screen
