#pragma once
// StringXts: string helpers and the editor-only log. LogEditor lines are written in development
// builds only; in device builds the calls stay and do nothing.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace cellbreak::screen {

class StringXts {
public:
    // Writes value as an editor-only log line.
    static void LogEditor(std::string_view value);
    // Writes value wrapped in the rich-text colour tag as an editor-only log line.
    static void LogEditor(std::string_view value, engine::Color color);
    // "<color=#RRGGBB>value</color>" with the colour as six upper-case hex digits (alpha dropped).
    static std::string Color(std::string_view value, engine::Color color);
};

}  // namespace cellbreak::screen
