#pragma once
// GestureCodeCatcher: the hidden gesture that toggles the developer tools. Every frame it reads
// the global pointer and touches; each press that ends is classified (tap, or a swipe right, up,
// left or down longer than a fifth of the screen's larger side; a shorter diagonal records
// nothing), the last ten gestures are kept, and when they equal the code (setting
// "gestureCode", ten of "Up", "Down", "Left", "Right", "Tap") the overlay is toggled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vanta_common::Cheats {

class CheatService;

enum class SwypeType { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Tap = 5 };

class GestureCodeCatcher : public engine::Component {
public:
    static constexpr size_t kCodeLength = 10;

    // The code from the settings; empty (no code) when it is not ten known gestures.
    static std::vector<SwypeType> Code();
    // The gesture from a press at (x0, y0) released at (x1, y1), minimum distance minSwipe pixels.
    static SwypeType Classify(float x0, float y0, float x1, float y1, int minSwipe);

    void EnableCheats();
    const std::vector<SwypeType>& gestures() const { return _gestures; }
    // Records one gesture and toggles on a full match (what a released press does).
    void Record(SwypeType gesture);

    // The service to toggle; by default the one on the same object.
    void SetCheatService(CheatService* cheatService);
    void Start() override;
    void Update() override;

private:
    std::vector<SwypeType> _code;
    std::vector<SwypeType> _gestures;
    bool _wasPressed = false;
    float _pressX = 0, _pressY = 0;
    int _minSwipeDistance = 0;
    bool _byTouch = false;       // the press was a touch, not the mouse
    engine::Vec2 _lastTouch;     // where the first finger was last seen
    CheatService* _cheatService = nullptr;
};

}  // namespace Vanta_common::Cheats
