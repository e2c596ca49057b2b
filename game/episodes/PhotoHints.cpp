#include "game/episodes/PhotoHints.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace cellbreak::episodes {

void PhotoHints::OnMouseDown() {
    engine::Log::Info("OnMouseDown");
    auto* anim = GetComponent<engine::Animator>();
    photoOpen = !photoOpen;
    if (anim) anim->SetBool("play", photoOpen);
}

static const engine::Register<PhotoHints> kPhotoHints(
    "PhotoHints",
    [](engine::TypeBuilder<PhotoHints>& t) { t.Field("photoOpen", &PhotoHints::photoOpen); });

}  // namespace cellbreak::episodes
