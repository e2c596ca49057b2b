#pragma once
// AnimatorState: one state of an Animator: the parameter values it needs ("when"; every one
// must hold, an empty set always holds) and the clip it plays while current.
//
// Scene JSON: {"name": "Dark", "when": {"dark": true}, "clip": {...}}   (see AnimationClip.h)

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;                                // for Play and currentState
    std::vector<std::pair<std::string, bool>> when;  // parameter, value it must have
    AnimationClip clip;                              // played while the state is current
};

// Reads a state; unknown keys and bad conditions are reported and skipped.
template <>
struct FieldCodec<AnimatorState> {
    static bool Read(const nlohmann::json& j, AnimatorState& out, LoadContext& ctx,
                     const std::string& where, std::string& err);
};

}  // namespace engine
