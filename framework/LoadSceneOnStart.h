#pragma once
// Loads the scene sceneName when it starts (the first frame of its scene): the start scene uses
// it to go on to the main menu once the container is set up.

#include <string>

#include "engine/core/Component.h"

namespace VantaSubmodules::VantaCommon::Framework {

class LoadSceneOnStart : public engine::Component {
public:
    std::string sceneName;  // the scene to load; nothing happens when empty

    // Requests the load (it takes effect at the end of this frame).
    void Start() override;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
