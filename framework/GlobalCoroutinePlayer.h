#pragma once
// The host of the framework's waiting routines: an empty component on its own surviving object
// (made by the container on first request). Services start their routines on it so the
// routines outlive scene loads; it offers nothing of its own.

#include "engine/core/Component.h"

namespace VantaSubmodules::VantaCommon::Framework {

class GlobalCoroutinePlayer : public engine::Component {};

}  // namespace VantaSubmodules::VantaCommon::Framework
