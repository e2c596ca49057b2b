/*
 * Shows the closing page in the saved language and scrolls it with the base's mechanism, then
 * swaps the whole comic for the last picture. OnPress relies on lastClick, which the base's Update
 * sets.
 */
#include "game/shell/EndComicsScroll.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

void EndComicsScroll::Start() {
    StartScroll();
    switch (engine::PlayerPrefs::GetInt(SavedKeys::Language)) {
        case 1:
            ShowPage(comics1en);
            break;
        case 2:
            ShowPage(comics1ru);
            break;
        case 3:
            ShowPage(comics1kr);
            break;
        // Any other saved value keeps the picture the scene gave the page.
        default:
            break;
    }
    maskCode = 0;
    // Read after StartScroll, which has laid the page out. A height of 1000 gives steps of 200.
    step = PageHeight() / 5;
}

void EndComicsScroll::OnPress() {
    if (!lastClick) {
        ScrollOneStep();
        return;
    }
    if (lastImage) lastImage->SetActive(true);
    // Hiding the parent hides this page with it, so the page takes no more presses.
    if (engine::Transform* frame = transform().parent()) frame->gameObject().SetActive(false);
}

static const engine::Register<EndComicsScroll> kEndComicsScroll(
    "EndComicsScroll", [](engine::TypeBuilder<EndComicsScroll>& t) {
        t.Base<ComicsScrollBase>();
        t.Field("comics1en", &EndComicsScroll::comics1en);
        t.Field("comics1ru", &EndComicsScroll::comics1ru);
        t.Field("comics1kr", &EndComicsScroll::comics1kr);
        t.Field("lastImage", &EndComicsScroll::lastImage);
    });

}  // namespace cellbreak::shell
