/*
 * Builds one animator state from JSON in a single pass over its keys, leaving the clip to its own
 * codec. Faults inside the object go to ctx and reading goes on, so the caller still gets a state;
 * only a non-object fails.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

bool FieldCodec<AnimatorState>::Read(const nlohmann::json& j, AnimatorState& out, LoadContext& ctx,
                                     const std::string& where, std::string& err) {
    if (!j.is_object()) return err = "expected a state object", false;
    // Nothing of an earlier read survives, even for keys the JSON leaves out.
    out = {};
    for (auto& [key, value] : j.items()) {
        std::string at = where + "." + key;
        if (key == "name") {
            if (value.is_string())
                out.name = value.get<std::string>();
            else
                ctx.Error(at, "expected a string");
        } else if (key == "when") {
            if (!value.is_object()) {
                ctx.Error(at, "expected an object of parameter: true|false");
                continue;
            }
            // A dropped condition no longer restricts the state: {"dark": 1} leaves when empty,
            // which always holds.
            for (auto& [param, expected] : value.items()) {
                if (expected.is_boolean())
                    out.when.emplace_back(param, expected.get<bool>());
                else
                    ctx.Error(at + "." + param, "expected true or false");
            }
        } else if (key == "clip") {
            std::string clipErr;
            if (!FieldCodec<AnimationClip>::Read(value, out.clip, ctx, at, clipErr))
                ctx.Error(at, clipErr);
        } else if (key != "comment") {
            ctx.Error(where, "unknown key \"" + key + "\"");
        }
    }
    if (out.name.empty()) ctx.Error(where, "a state needs a \"name\"");
    return true;
}

}  // namespace engine
