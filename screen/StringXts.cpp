/*
 * Wraps text in a rich-text colour tag and sends plain or coloured text to the editor log.
 */
#include "screen/StringXts.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace cellbreak::screen {

namespace {
// Clamping first keeps each channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and
// prints as 80.
int Channel(float v) {
    return static_cast<int>(std::lround(engine::Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

void StringXts::LogEditor(std::string_view value) {
    engine::Log::Editor(value);
}

void StringXts::LogEditor(std::string_view value, engine::Color color) {
    engine::Log::Editor(Color(value, color));
}

std::string StringXts::Color(std::string_view value, engine::Color color) {
    // Holds six digits and the terminator; alpha is not written.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(color.r), Channel(color.g),
                  Channel(color.b));
    std::string out = "<color=#";
    out += hex;
    out += ">";
    out += value;
    out += "</color>";
    return out;
}

}  // namespace cellbreak::screen
