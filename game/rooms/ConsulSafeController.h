#pragma once
// ConsulSafeController: the view "ConsulSafe", the consul's office wall where a picture hides
// the safe with the documents the episode's end needs. A tap on the picture slides it aside
// (2.1 s, then "PictureState" = 1, which later visits show at once). Then a tap on the closed
// safe opens it ("SafeState" = 1, the safe sound only the first time); while it stands open a tap
// on the documents takes them ("CanFinishEP2" = 1), and they are gone on later visits.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class ConsulSafeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Picture;
    engine::Ref<engine::Animator> PictureAnim;
    engine::Ref<engine::GameObject> SafeClosed, SafeOpen, Documents;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> SafeClip;

    // The picture slides aside; 2.1 s later "PictureState" = 1.
    engine::Routine PictureIE();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
