#pragma once
// The focus notifier: raises the static event OnAppFocus whenever the application gains (true)
// or loses (false) focus, as the window reports it to the engine. Without subscribers nothing
// happens. A component on its own surviving object, made by the container at start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace VantaSubmodules::VantaCommon::Framework {

class ApplicationEventService : public engine::Component {
public:
    // Raised with the new focus state. Main thread only.
    static engine::Event<bool>& OnAppFocus();
    // Forwards the platform's focus change to OnAppFocus.
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
