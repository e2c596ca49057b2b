#pragma once
// ColorExtensions: small operations on colours.

#include "engine/core/Math.h"

namespace cellbreak::screen {

class ColorExtensions {
public:
    // The same red, green and blue with the given alpha.
    static engine::Color WithAlpha(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

}  // namespace cellbreak::screen
