#pragma once
// Loads the scene sceneName when it starts (the first frame of its scene): the start scene uses
// it to go on to the main menu once the container is set up. Already when it wakes, it names
// that scene as coming next (Resources::PreloadScene), so its pictures can be ready.

#include <string>

#include "engine/core/Component.h"

namespace VantaSubmodules::VantaCommon::Framework {

class LoadSceneOnStart : public engine::Component {
public:
    std::string sceneName;  // the scene to load; nothing happens when empty

    // Names the scene as coming next.
    void Awake() override;
    // Requests the load (it takes effect at the end of this frame).
    void Start() override;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
