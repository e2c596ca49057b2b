/*
 * Joins prefix and message into one information line, asking the virtual ScriptName() on each
 * call.
 */
#include "ads/BaseLogScript.h"

#include "engine/core/Log.h"

namespace VantaSubmodules::VantaCommon::AdsService {

void BaseLogScript::ScriptLog(std::string_view str) const {
    engine::Log::Info(ScriptName() + " - " + std::string(str));
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
