#include "game/shell/SceneLight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"

namespace cellbreak::shell {

namespace {

// A white wash of this strength per unit of intensity above 1.
constexpr float kWashPerUnit = 0.35f;

std::vector<engine::Ref<SceneLight>>& Lights() {
    static std::vector<engine::Ref<SceneLight>> lights;
    return lights;
}

void EnsureContributor() {
    static const int id = engine::RenderList::AddContributor(&SceneLight::Light);
    (void)id;
}

}  // namespace

SceneLight* SceneLight::Current() {
    auto& lights = Lights();
    std::erase_if(lights, [](const engine::Ref<SceneLight>& l) { return !l; });
    for (auto& l : lights)
        if (l->isActiveAndEnabled()) return l.Get();
    return nullptr;
}

void SceneLight::OnEnable() {
    EnsureContributor();
    Lights().push_back(this);
}

void SceneLight::OnDisable() {
    std::erase_if(Lights(),
                  [this](const engine::Ref<SceneLight>& l) { return !l || l.Get() == this; });
}

void SceneLight::Light(std::vector<engine::DrawItem>& items) {
    SceneLight* light = Current();
    if (!light) return;
    const float i = std::max(0.0f, light->intensity);
    if (i == 1.0f || std::none_of(items.begin(), items.end(), [](const engine::DrawItem& item) {
            return item.layer == engine::DrawItem::kWorldLayer;
        }))
        return;
    // One sheet over the whole world, above every world sprite and below every canvas: black
    // below 1 (the world's colours times the intensity, as every sprite tinted by it would
    // show over a black clear colour), white above. The pictures under it stay as drawn, so
    // a renderer copies them without tinting each.
    engine::DrawItem sheet;
    sheet.layer = engine::DrawItem::kWorldLayer + 1;
    sheet.center = {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    sheet.size = {static_cast<float>(engine::Screen::width()),
                  static_cast<float>(engine::Screen::height())};
    if (i < 1.0f) {
        sheet.color = {0, 0, 0, 1.0f - i};
    } else {
        sheet.color = {1, 1, 1, std::min(1.0f, (i - 1.0f) * kWashPerUnit)};
    }
    items.push_back(sheet);
}

static const engine::Register<SceneLight> kSceneLight("SceneLight",
                                                      [](engine::TypeBuilder<SceneLight>& t) {
                                                          t.Field("intensity",
                                                                  &SceneLight::intensity);
                                                      });

}  // namespace cellbreak::shell
