/*
 * Looks the identifier up in the engine settings on each call and caches nothing here.
 */
#include "framework/AppStatic.h"

#include "engine/core/Settings.h"

namespace VantaSubmodules::VantaCommon::Config {

std::string AppStatic::UniqueAppId() {
    return engine::Settings::GetString("applicationIdentifier", "com.cellbreak.escape");
}

}  // namespace VantaSubmodules::VantaCommon::Config
