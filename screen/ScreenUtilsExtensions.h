#pragma once
// ScreenUtilsExtensions: density-independent units to pixels, with the screen scale the ads
// networks' screen helpers report (the screen's dpi over the 160 dpi of one dp).

namespace cellbreak::screen {

class ScreenUtilsExtensions {
public:
    // The screen scale: pixels per dp.
    static float ScreenScale();
    // dp x ScreenScale(), truncated toward zero.
    static int ConvertDpToPixels(float dp);
};

}  // namespace cellbreak::screen
