/*
 * Converts dp through the screen's dpi: at 240 dpi the scale is 1.5, so 33 dp give 49 pixels.
 */
#include "screen/ScreenUtilsExtensions.h"

#include "engine/core/Screen.h"

namespace cellbreak::screen {

float ScreenUtilsExtensions::ScreenScale() {
    return engine::Screen::dpi() / 160.0f;
}

int ScreenUtilsExtensions::ConvertDpToPixels(float dp) {
    return static_cast<int>(dp * ScreenScale());
}

}  // namespace cellbreak::screen
