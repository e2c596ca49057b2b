/*
 * Turns a JSON object into declared switches, one per boolean entry; only a non-object fails the
 * read.
 */
#include "engine/anim/AnimatorParameters.h"

namespace engine {

bool FieldCodec<AnimatorParameters>::Read(const nlohmann::json& j, AnimatorParameters& out,
                                          LoadContext& ctx, const std::string& where,
                                          std::string& err) {
    if (!j.is_object()) return err = "expected an object of name: true|false", false;
    for (auto& [name, value] : j.items()) {
        if (!value.is_boolean()) {
            ctx.Error(where + "." + name, "expected true or false");
            continue;
        }
        // Entries are added to out without clearing it, so names declared earlier stay declared.
        out.Declare(name, value.get<bool>());
    }
    return true;
}

}  // namespace engine
