/*
 * Passes the engine's focus callback on to one event shared by the whole process, created on first
 * use, so subscribing needs no component instance.
 */
#include "framework/ApplicationEventService.h"

#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<ApplicationEventService> kApplicationEventService(
    "ApplicationEventService");

engine::Event<bool>& ApplicationEventService::OnAppFocus() {
    static engine::Event<bool> event;
    return event;
}

void ApplicationEventService::OnApplicationFocus(bool hasFocus) {
    if (!OnAppFocus().empty()) OnAppFocus().Raise(hasFocus);
}

}  // namespace VantaSubmodules::VantaCommon::Framework
