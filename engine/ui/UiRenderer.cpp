/*
 * Turns each element UiScene collects into draw items by letting its graphic append them, in the
 * order Collect returned the elements.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScene.h"

namespace engine {

void UiRenderer::Contribute(std::vector<DrawItem>& out) {
    if (!Engine::Current()) return;
    for (const UiScene::Element& e : UiScene::Collect()) e.graphic->Emit(e, out);
}

static const int kUiContributor = RenderList::AddContributor(&UiRenderer::Contribute);

}  // namespace engine
