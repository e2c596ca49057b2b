#pragma once
// The window's (or the simulated screen's) size, dpi and safe area, as the backend reports
// them. The window may be resized at any time; readers re-read every frame.

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width() { return S().width; }
    static int height() { return S().height; }
    static float dpi() { return S().dpi; }
    // Area free of notches and rounded corners, in pixels (bottom-left origin).
    static Rect safeArea() { return S().hasSafeArea ? S().safeArea : Rect{0, 0, (float)S().width, (float)S().height}; }
    static bool fullScreen() { return S().fullScreen; }

    // Backend side: the size changed (the safe area follows unless one was set explicitly).
    static void SetSize(int w, int h) {
        S().width = w > 0 ? w : 1;
        S().height = h > 0 ? h : 1;
        UpdateSafeArea();
    }
    static void SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }
    // Insets in pixels from the left, bottom, right and top edges.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top) {
        S().insets = {left, bottom, right, top};
        S().hasSafeArea = true;
        UpdateSafeArea();
    }
    static void ClearSafeArea() { S().hasSafeArea = false; }
    static void SetFullScreen(bool f) { S().fullScreen = f; }
    static void UpdateSafeArea() {
        auto& s = S();
        s.safeArea = {s.insets.x, s.insets.y, s.width - s.insets.x - s.insets.width,
                      s.height - s.insets.y - s.insets.height};
    }

    struct State {
        int width = 1280, height = 720;
        float dpi = 96;
        bool hasSafeArea = false;
        Rect insets;  // x = left, y = bottom, width = right, height = top
        Rect safeArea;
        bool fullScreen = false;
    };
    static State& S() {
        static State s;
        return s;
    }
};

}  // namespace engine
