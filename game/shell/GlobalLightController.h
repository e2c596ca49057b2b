#pragma once
// GlobalLightController: the one global light of the game. The first scene that carries it
// creates it (its SceneLight shines at the saved "LightIntensity" + 0.8) and it survives every
// later scene load; later copies remove themselves when they start.

#include "engine/core/Component.h"

namespace cellbreak::shell {

class SceneLight;

class GlobalLightController : public engine::Component {
public:
    // The one live controller, or nullptr.
    static GlobalLightController* Instance();

    // The light's intensity := value + 0.8.
    void SetIntensity(float value);
    // The light on this object (nullptr when the object has none).
    SceneLight* light() const;

    void Start() override;
};

}  // namespace cellbreak::shell
