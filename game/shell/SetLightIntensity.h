#pragma once
// SetLightIntensity: the brightness slider. When its view opens it takes the saved
// "LightIntensity"; every change of the slider (ChangeIntensity, bound to its value-changed
// event) sets the global light to the value + 0.8 and saves the value as a float.

#include "engine/core/Component.h"

namespace cellbreak::shell {

class SetLightIntensity : public engine::Component {
public:
    // Applies and saves the slider's value.
    void ChangeIntensity();

    void Start() override;
};

}  // namespace cellbreak::shell
