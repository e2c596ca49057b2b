/*
 * Turns pointer input into gestures and toggles the cheat service when the latest ones equal the
 * configured code. Update follows one press from start to release, Classify reduces it to a
 * gesture, and Record keeps a sliding window that it compares with the code. Start must run before
 * Update, since it reads the code and sets the swipe distance from the screen size.
 */
#include "devtools/GestureCodeCatcher.h"

#include <algorithm>
#include <cmath>

#include "devtools/CheatService.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"

namespace Vanta_common::Cheats {

static const engine::Register<GestureCodeCatcher> kGestureCodeCatcher("GestureCodeCatcher", [](auto& t) {
    t.Method("EnableCheats", &GestureCodeCatcher::EnableCheats);
});

// One unknown name rejects the whole list, as does a wrong length, so a mistyped setting can't
// leave a shorter code that is easier to match.
std::vector<SwypeType> GestureCodeCatcher::Code() {
    std::vector<SwypeType> code;
    for (const std::string& name : engine::Settings::GetStringList("gestureCode")) {
        if (name == "Up") code.push_back(SwypeType::Up);
        else if (name == "Down") code.push_back(SwypeType::Down);
        else if (name == "Left") code.push_back(SwypeType::Left);
        else if (name == "Right") code.push_back(SwypeType::Right);
        else if (name == "Tap") code.push_back(SwypeType::Tap);
        else return {};
    }
    if (code.size() != kCodeLength) return {};
    return code;
}

// The axes are tested in the order right, up, left, down, so a long diagonal takes the first that
// passes: with a minimum of 384, a move of (400, 500) is Right. A move of (300, 300) is about 424
// long, too far for a tap, yet passes on no axis and gives None.
SwypeType GestureCodeCatcher::Classify(float x0, float y0, float x1, float y1, int minSwipe) {
    float dx = x1 - x0, dy = y1 - y0;
    float min = static_cast<float>(minSwipe);
    if (std::sqrt(dx * dx + dy * dy) < min) return SwypeType::Tap;
    if (dx > min) return SwypeType::Right;
    if (dy > min) return SwypeType::Up;
    if (-dx > min) return SwypeType::Left;
    if (-dy > min) return SwypeType::Down;
    return SwypeType::None;
}

void GestureCodeCatcher::SetCheatService(CheatService* cheatService) { _cheatService = cheatService; }

void GestureCodeCatcher::Start() {
    // It sits beside the service it toggles (the service's own object is still being made when
    // this wakes, so it is not injected).
    if (!_cheatService) _cheatService = GetComponent<CheatService>();
    _minSwipeDistance = std::max(engine::Screen::width(), engine::Screen::height()) / 5;
    _code = Code();
    if (_code.empty()) engine::Log::Error("GestureCodeCatcher: the setting gestureCode is not ten gestures; no code");
}

void GestureCodeCatcher::EnableCheats() {
    if (_cheatService) _cheatService->Toggle();
}

void GestureCodeCatcher::Record(SwypeType gesture) {
    if (gesture == SwypeType::None) return;
    _gestures.push_back(gesture);
    // Dropping the oldest entry lets the code match after any number of stray gestures, without a
    // reset.
    if (_gestures.size() > kCodeLength) _gestures.erase(_gestures.begin());
    if (_gestures.size() == kCodeLength && !_code.empty() && _gestures == _code) EnableCheats();
}

// A press is handled on its edges: the start point is stored when it begins and the gesture
// recorded when it ends. Touch takes priority over the mouse for the position.
void GestureCodeCatcher::Update() {
    bool touching = engine::Input::touchCount() > 0;
    bool pressed = touching || engine::Input::GetMouseButton(0);
    engine::Vec2 p;
    if (touching) {
        p = engine::Input::GetTouch(0).position;
    } else if (_byTouch && _wasPressed) {
        p = _lastTouch;  // the finger is gone: where it was last
    } else {
        engine::Vec3 m = engine::Input::mousePosition();
        p = {m.x, m.y};
    }
    if (touching) _lastTouch = p;
    if (pressed && !_wasPressed) {
        _pressX = p.x;
        _pressY = p.y;
        _byTouch = touching;
    } else if (!pressed && _wasPressed) {
        Record(Classify(_pressX, _pressY, p.x, p.y, _minSwipeDistance));
    }
    // Must stay last, because the branches above compare with the previous frame's state.
    _wasPressed = pressed;
}

}  // namespace Vanta_common::Cheats
