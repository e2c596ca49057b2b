#pragma once
// AngleZ: a rotation about z in degrees, read from content either as a number or as an Euler
// triple [x, y, z] of which only z is kept. Converts to and from float.

#include "engine/core/Registry.h"

namespace engine {

struct AngleZ {
    float degrees = 0;

    AngleZ() = default;
    // An angle of d degrees.
    AngleZ(float d) : degrees(d) {}
    // The angle in degrees.
    operator float() const { return degrees; }
};

// JSON: degrees, or [x, y, z] (z used).
template <>
struct FieldCodec<AngleZ> {
    static bool Read(const nlohmann::json& j, AngleZ& out, LoadContext&, const std::string&,
                     std::string& err) {
        if (j.is_number()) return out.degrees = j.get<float>(), true;
        float v[3] = {0, 0, 0};
        if (!ReadFloats(j, v, 3, 3, err)) return err = "expected degrees or [x, y, z]", false;
        out.degrees = v[2];
        return true;
    }
};

}  // namespace engine
