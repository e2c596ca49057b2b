#include "engine/ui/GameCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static const Register<GameCover> kGameCover("GameCover", [](TypeBuilder<GameCover>& t) {
    t.Field("fullScreen", &GameCover::fullScreen);
});

TapCover::AreaTest GameCover::OverRectOf(GameObject& obj) {
    // The rectangle is asked at each press, so a window that moves or resizes stays covered
    // where it is drawn; a handle, because the test may be asked after the object went away.
    Ref<GameObject> self(&obj);
    return [self](Vec2 screen) {
        GameObject* o = self.Get();
        auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
        return rect && o->activeInHierarchy() && rect->ScreenRect().Contains(screen);
    };
}

void GameCover::OnEnable() {
    _cover = fullScreen ? TapCover::FullScreen() : TapCover::Area(OverRectOf(gameObject()));
}

void GameCover::OnDisable() {
    _cover.Reset();
}

}  // namespace engine
