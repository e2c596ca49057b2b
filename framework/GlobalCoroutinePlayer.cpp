/*
 * Registers GlobalCoroutinePlayer with the engine under that name, without any field descriptions.
 */
#include "framework/GlobalCoroutinePlayer.h"

#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<GlobalCoroutinePlayer> kGlobalCoroutinePlayer(
    "GlobalCoroutinePlayer");

}  // namespace VantaSubmodules::VantaCommon::Framework
