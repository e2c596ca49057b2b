#pragma once
// ScreenResizer: when a view opens it becomes the place to continue in (its scene name is saved
// as "SavedScene") and, in episodes 1 and 2, its object is scaled to the screen's aspect ratio:
//
//   aspect (w / h)   <=1.18  <=1.4  <=1.6  <=1.8  <1.9  >=1.9
//   scale              1.5    1.55   1.75   1.8    1.9   2.2
//
// and the back button, when set, to 1.75. Episode 3 views keep their scale.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}

namespace cellbreak::screen {

class ScreenResizer : public engine::Component {
public:
    // The view's camera (the main camera when empty).
    engine::Ref<engine::Camera> mainCamera;
    // Scaled with the view when set; hintButton and handcuffs are carried for the scenes.
    engine::Ref<engine::GameObject> backButton, hintButton, handcuffs;
    int episodeNumber = 1;

    // The scale of the table above for an aspect ratio.
    static float ScaleForAspect(float aspect);

    void Start() override;
};

}  // namespace cellbreak::screen
