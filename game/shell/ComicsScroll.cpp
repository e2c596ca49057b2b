/*
 * Picks the page pictures from the saved language, then turns presses into scroll steps, one page
 * swap and finally a scene load. The base's Update sets lastClick, and OnPress reads it to tell a
 * scroll step from a page change. Both pages share one object, so the swap has to reset the scroll
 * state.
 */
#include "game/shell/ComicsScroll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

void ComicsScroll::Start() {
    step = PageHeight() / 5 + 20;
    StartScroll();
    switch (engine::PlayerPrefs::GetInt(SavedKeys::Language)) {
        case 1:
            comics1 = comics1en, comics2 = comics2en;
            break;
        case 2:
            comics1 = comics1ru, comics2 = comics2ru;
            break;
        case 3:
            comics1 = comics1kr, comics2 = comics2kr;
            break;
        default:
            break;
    }
    // With no language chosen the page keeps the picture the scene gave it.
    if (comics1) ShowPage(comics1);
}

void ComicsScroll::OnPress() {
    if (!lastClick) {
        ScrollOneStep();
        // Set after the scroll, so it counts from the next press: at a height of 1200 page 2 moves
        // first by 100 (1200 / 6 * 0.5), then by 220 (1200 / 6 + 20).
        if (secondComics) step = PageHeight() / 6 + 20;
        return;
    }
    if (!secondComics) {
        // An old target would still be at the threshold and make the next Update set lastClick
        // again; leftover velocity would push the new page.
        transform().SetLocalPosition(initPosition);
        targetPosition = initPosition;
        velocity = {};
        if (comics2) ShowPage(comics2);
        lastClick = false;
        secondComics = true;
        step = PageHeight() / 6 * 0.5f;
        maskCode = 0;
        return;
    }
    if (auto* loading = LoadingScreenGlobalController::instance())
        loading->OpenLoadingScreen();
    else
        engine::Log::Error("ComicsScroll: no loading screen is registered");
    engine::SceneManager::LoadScene("PrisonLock");
}

static const engine::Register<ComicsScroll> kComicsScroll(
    "ComicsScroll", [](engine::TypeBuilder<ComicsScroll>& t) {
        t.Base<ComicsScrollBase>();
        t.Field("comics1en", &ComicsScroll::comics1en);
        t.Field("comics2en", &ComicsScroll::comics2en);
        t.Field("comics1ru", &ComicsScroll::comics1ru);
        t.Field("comics2ru", &ComicsScroll::comics2ru);
        t.Field("comics1kr", &ComicsScroll::comics1kr);
        t.Field("comics2kr", &ComicsScroll::comics2kr);
    });

}  // namespace cellbreak::shell
