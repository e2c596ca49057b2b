/*
 * Reads animation clips from JSON and samples their tracks. Read hands each track entry to
 * ReadTrack, which resolves the property name, collects the usable keys and sorts them by time;
 * Sample depends on that order. Problems inside a clip go to the load context and loading goes on,
 * while a value that is no object at all fails the read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

struct PropertyName {
    const char* name;
    AnimationClip::Property property;
};
// Maps content names to properties. A new property needs an entry here, a case in
// Animator::ApplyTrack and a place in the list in ReadTrack's error message.
constexpr PropertyName kProperties[] = {
    {"alpha", AnimationClip::Property::Alpha},       {"posX", AnimationClip::Property::PosX},
    {"posY", AnimationClip::Property::PosY},         {"posZ", AnimationClip::Property::PosZ},
    {"scaleX", AnimationClip::Property::ScaleX},     {"scaleY", AnimationClip::Property::ScaleY},
    {"rotation", AnimationClip::Property::Rotation}, {"active", AnimationClip::Property::Active},
};

// Returns false when the track must be dropped, after reporting why. Where it returns true, the
// track has at least one key and its keys ascend in time. An unknown member name is reported but
// doesn't cost the track.
bool ReadTrack(const nlohmann::json& j, AnimationClip::Track& track, LoadContext& ctx,
               const std::string& at) {
    if (!j.is_object()) return ctx.Error(at, "expected a track object"), false;
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "property" && key != "keys" && key != "comment")
            ctx.Error(at, "unknown key \"" + key + "\"");
    if (j.contains("target")) {
        if (!j["target"].is_string())
            return ctx.Error(at + ".target", "expected a child path (\"\" for itself)"), false;
        track.target = j["target"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string())
        return ctx.Error(at, "a track needs a \"property\" string"), false;
    std::string property = j["property"].get<std::string>();
    if (!AnimationClip::ParseProperty(property, track.property))
        return ctx.Error(at + ".property",
                         "unknown property '" + property +
                             "' (alpha, posX, posY, posZ, scaleX, scaleY, rotation, active)"),
               false;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return ctx.Error(at, "a track needs \"keys\": [[time, value], ...]"), false;
    const nlohmann::json& keys = j["keys"];
    // A malformed key is skipped on its own; the track is lost only when none is left.
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            ctx.Error(at + ".keys[" + std::to_string(i) + "]", "expected [time, value]");
            continue;
        }
        track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    if (track.keys.empty()) return false;
    // Stable, so keys with equal times keep their written order, which lets two of them form a
    // jump. With [0, 0], [0.2, 0], [0.2, 1], [0.5, 1] the value is 0 just before 0.2 and 1 from
    // 0.2 on.
    std::stable_sort(
        track.keys.begin(), track.keys.end(),
        [](const AnimationClip::Key& a, const AnimationClip::Key& b) { return a.time < b.time; });
    return true;
}

}  // namespace

bool AnimationClip::ParseProperty(std::string_view name, Property& out) {
    for (const PropertyName& p : kProperties)
        if (name == p.name) return out = p.property, true;
    return false;
}

float AnimationClip::Sample(const Track& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above guarantee that it exists and has a
    // key before it, so both references below are valid. For keys (0, 0) and (0.3, 1), t = 0.1
    // gives about 0.33.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

bool FieldCodec<AnimationClip>::Read(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx,
                                     const std::string& where, std::string& err) {
    if (!j.is_object()) return err = "expected a clip object", false;
    // Clears what the target held, so members absent from the JSON get their defaults.
    out = {};
    for (auto& [key, value] : j.items()) {
        if (key == "duration") {
            if (value.is_number() && value.get<float>() >= 0)
                out.duration = value.get<float>();
            else
                ctx.Error(where + ".duration", "expected a number of seconds, 0 or more");
        } else if (key == "loop") {
            if (value.is_boolean())
                out.loop = value.get<bool>();
            else
                ctx.Error(where + ".loop", "expected true or false");
        } else if (key == "tracks") {
            if (!value.is_array()) {
                ctx.Error(where + ".tracks", "expected an array of tracks");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                AnimationClip::Track track;
                if (ReadTrack(value[i], track, ctx, where + ".tracks[" + std::to_string(i) + "]"))
                    out.tracks.push_back(std::move(track));
            }
        } else if (key != "comment") {
            ctx.Error(where, "unknown key \"" + key + "\"");
        }
    }
    // Tests for the member, not for a zero value, so an explicit duration of 0 stays 0. Otherwise
    // the latest last key counts: tracks ending at 0.3 and 0.5 give 0.5. Calling back() is valid
    // because ReadTrack accepts no track without keys.
    if (!j.contains("duration"))
        for (const auto& t : out.tracks) out.duration = std::max(out.duration, t.keys.back().time);
    return true;
}

}  // namespace engine
