/*
 * Records the active scene's name and then scales the view, once, in Start. The scale comes from a
 * step table over the aspect ratio of the view camera's pixel rectangle, applied to x and y alike.
 */
#include "screen/ScreenResizer.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"

namespace cellbreak::screen {

float ScreenResizer::ScaleForAspect(float aspect) {
    // Float bounds, so a ratio that is exactly a bound (1600/1000) falls on the side the table
    // says.
    if (aspect <= 1.18f) return 1.5f;
    if (aspect <= 1.4f) return 1.55f;
    if (aspect <= 1.6f) return 1.75f;
    if (aspect <= 1.8f) return 1.8f;
    // Unlike the bounds above, this one is exclusive: exactly 1.9 gets 2.2. The tests run in
    // ascending order, so 16:9 (about 1.778) fails the first three and gets 1.8.
    if (aspect < 1.9f) return 1.9f;
    return 2.2f;
}

void ScreenResizer::Start() {
    engine::Camera* cam = mainCamera.Get();
    if (!cam) cam = engine::Camera::main();
    engine::Rect pixels = cam ? cam->pixelRect() : engine::Rect{};
    // Without a camera, or with an empty pixel rectangle, 16:9 stands in, which also avoids
    // dividing by zero.
    const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 16.0f / 9.0f;
    engine::PlayerPrefs::SetString("SavedScene", engine::SceneManager::GetActiveSceneName());
    // Comes after the save, so views of other episodes are still recorded although they are not
    // scaled.
    if (episodeNumber != 1 && episodeNumber != 2) return;
    const float s = ScaleForAspect(aspect);
    transform().SetLocalScale({s, s, 1});
    if (backButton) backButton->transform().SetLocalScale({1.75f, 1.75f, 1});
}

static const engine::Register<ScreenResizer> kScreenResizer(
    "ScreenResizer", [](engine::TypeBuilder<ScreenResizer>& t) {
        t.Field("mainCamera", &ScreenResizer::mainCamera);
        t.Field("backButton", &ScreenResizer::backButton);
        t.Field("hintButton", &ScreenResizer::hintButton);
        t.Field("handcuffs", &ScreenResizer::handcuffs);
        t.Field("episodeNumber", &ScreenResizer::episodeNumber);
    });

}  // namespace cellbreak::screen
