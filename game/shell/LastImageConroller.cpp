/*
 * Takes two presses on the last picture: the first swaps the sprite, the second leaves for another
 * scene chosen by a saved rating flag. The field code carries the state between them.
 */
#include "game/shell/LastImageConroller.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

void LastImageConroller::Start() {
    code = 0;
}

void LastImageConroller::OnPress() {
    if (code == 0) {
        if (LastImageGO)
            if (auto* image = LastImageGO->GetComponent<engine::Image>())
                image->sprite = lastImage2;
        // Moves on even when the image is missing, so the second press can always leave.
        code = 1;
        return;
    }
    // An unset key reads as 0, so a player who was never asked goes to the rating scene.
    // SavedScene is left in place on that path.
    if (engine::PlayerPrefs::GetInt(SavedKeys::RateDontRemain) == 0) {
        engine::SceneManager::LoadScene("RateUs");
        return;
    }
    engine::PlayerPrefs::DeleteKey(SavedKeys::SavedScene);
    engine::SceneManager::LoadScene("MenuStart");
}

static const engine::Register<LastImageConroller> kLastImageConroller(
    "LastImageConroller", [](engine::TypeBuilder<LastImageConroller>& t) {
        t.Field("LastImageGO", &LastImageConroller::LastImageGO);
        t.Field("lastImage1", &LastImageConroller::lastImage1);
        t.Field("lastImage2", &LastImageConroller::lastImage2);
        t.Method("OnPress", &LastImageConroller::OnPress);
    });

}  // namespace cellbreak::shell
