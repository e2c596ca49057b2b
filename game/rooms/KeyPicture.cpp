/*
 * Turns a saved integer into full or zero opacity on each update. It keeps no copy of the value,
 * so a change shows at the next update, and an object without a sprite renderer is left alone.
 */
#include "game/rooms/KeyPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/store/PlayerPrefs.h"

namespace cellbreak::rooms {

void KeyPicture::Update() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>())
        sr->SetAlpha(engine::PlayerPrefs::GetInt(key) == 1 ? 1.0f : 0.0f);
}

static const engine::Register<KeyPicture> kKeyPicture("KeyPicture",
                                                      [](engine::TypeBuilder<KeyPicture>& t) {
                                                          t.Field("key", &KeyPicture::key);
                                                      });

}  // namespace cellbreak::rooms
