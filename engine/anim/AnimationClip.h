#pragma once
// AnimationClip: keyframed values over time that an Animator state plays. Each track drives one
// property of one object (a child path from the animator's object, "" for the object itself):
//   alpha              colour alpha of the SpriteRenderers and UI graphics on it (its
//                      CanvasGroup's alpha when it has neither)
//   posX, posY, posZ   local position
//   scaleX, scaleY     local scale
//   rotation           local rotation about z, degrees
//   active             the object's active flag (on when the value is 0.5 or more)
// Values are linear between keys and hold the first / last key outside them. A clip lasts
// `duration` seconds (its last key's time when not given).
//
// Scene JSON: {"duration": 0.3, "loop": false,
//              "tracks": [{"target": "Lamp", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"

namespace engine {

struct AnimationClip {
    enum class Property { Alpha, PosX, PosY, PosZ, ScaleX, ScaleY, Rotation, Active };
    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Track {
        std::string target;
        Property property = Property::Alpha;
        std::vector<Key> keys;  // ascending time
    };

    float duration = 0;         // seconds
    bool loop = false;          // wraps instead of holding the last keys
    std::vector<Track> tracks;  // applied in order

    // The track's value at time t (0 for a track without keys).
    static float Sample(const Track& track, float t);
    // The property of a content name ("alpha", "posX", ...); false when unknown.
    static bool ParseProperty(std::string_view name, Property& out);
};

// Reads a clip; bad tracks and keys are reported and skipped, the rest loads.
template <>
struct FieldCodec<AnimationClip> {
    static bool Read(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx,
                     const std::string& where, std::string& err);
};

}  // namespace engine
