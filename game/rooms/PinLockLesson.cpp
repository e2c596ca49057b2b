#include "game/rooms/PinLockLesson.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/shell/PlayerPreferences.h"

namespace cellbreak::rooms {

namespace {

// The timeline, in seconds from the start.
constexpr float kFadeIn = 0.3f;
constexpr float kRiseEnd = 1.7f;    // the pin reaches its window
constexpr float kToDart = 2.1f;     // the hand is over the dart
constexpr float kTapEnd = 2.5f;     // the tap is done; then it fades
constexpr float kHandPixels = 110;  // the hand's height on a 720-pixel-high screen
// Over the interface too, so a remark bubble does not hide the tap on the dart.
constexpr int64_t kLessonLayer = engine::DrawItem::kCanvasLayer + 9000;
const engine::Color kGreen{0.0f, 1.0f, 44.0f / 255.0f, 1.0f};

constexpr const char* kShownPreference = "pinLockLessonShown";

// Shown in this run; across runs the player's preferences remember it.
bool& Shown() {
    static bool shown = false;
    return shown;
}

bool ShownBefore() {
    if (Shown()) return true;
    nlohmann::json prefs;
    shell::PlayerPreferences::Read(prefs);
    const auto it = prefs.find(kShownPreference);
    return Shown() = it != prefs.end() && it->is_boolean() && it->get<bool>();
}

std::vector<PinLockLesson*>& Live() {
    static std::vector<PinLockLesson*> live;
    return live;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// World point to top-left-origin pixels.
engine::Vec2 Pixels(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(engine::Screen::height()) - s.y};
}

}  // namespace

PinLockLesson::~PinLockLesson() {
    std::erase(Live(), this);
}

void PinLockLesson::ForgetShown() {
    Shown() = false;
}

void PinLockLesson::Begin(engine::GameObject* pin, float windowY, engine::GameObject* dart) {
    if (!pin || !dart || ShownBefore()) return;
    static const int contributor = engine::RenderList::AddContributor(&PinLockLesson::Draw);
    (void)contributor;
    Shown() = true;
    shell::PlayerPreferences::Merge({{kShownPreference, true}});
    _pin = pin;
    _dart = dart;
    _windowY = windowY;
    _start = engine::Time::realtimeAsDouble();
    _startFrame = engine::Time::frameCount();
    _playing = true;
    if (!_hand) _hand = engine::Resources::LoadSprite("Shell/TeachHand");
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    engine::Log::Info("Pin lock lesson");
}

void PinLockLesson::Step() {
    if (!_playing) return;
    const double t = engine::Time::realtimeAsDouble() - _start;
    // The press that opened the close-up is not the player's answer to the lesson.
    const bool pressed =
        engine::Taps::PointerDownThisFrame() && engine::Time::frameCount() != _startFrame;
    if (t >= kSeconds || pressed || engine::Time::timeScale() == 0 || !_pin || !_dart ||
        !_pin->activeInHierarchy())
        End();
}

void PinLockLesson::End() {
    _playing = false;
    std::erase(Live(), this);
}

void PinLockLesson::Draw(std::vector<engine::DrawItem>& items) {
    for (const PinLockLesson* lesson : Live()) {
        if (!lesson->_playing || !lesson->_hand) continue;
        engine::GameObject* pin = lesson->_pin.Get();
        engine::GameObject* dart = lesson->_dart.Get();
        auto* pinSprite = pin ? pin->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!pinSprite || !dart) continue;
        const float t = static_cast<float>(engine::Time::realtimeAsDouble() - lesson->_start);

        // Where the pin rests and where its window is, in world units.
        const engine::Transform& pt = pin->transform();
        const engine::Vec3 rest = pt.position();
        const engine::Vec3 local = pt.localPosition();
        engine::Vec3 window = rest;
        if (const engine::Transform* parent = pt.parent())
            window = parent->TransformPoint({local.x, lesson->_windowY, local.z});
        const float rise = Smooth((t - kFadeIn) / (kRiseEnd - kFadeIn));
        const engine::Vec3 ghost = rest + (window - rest) * rise;

        const engine::Bounds pb = pinSprite->bounds();
        const engine::Vec2 pinPixels = Pixels(ghost);
        const engine::Vec2 top = Pixels(pb.max), bottom = Pixels(pb.min);
        const engine::Vec2 pinSize{std::fabs(top.x - bottom.x), std::fabs(top.y - bottom.y)};
        const engine::Vec2 dartPixels = Pixels(dart->transform().position());

        const float fade =
            std::min(Smooth(t / kFadeIn), 1.0f - Smooth((t - kTapEnd) / (kSeconds - kTapEnd)));
        const float scale = static_cast<float>(engine::Screen::height()) / 720.0f;
        const engine::Vec2 handSize{kHandPixels * scale * 120.0f / 168.0f, kHandPixels * scale};

        // The ghost pin, until the hand lets go of it.
        if (t < kToDart) {
            engine::DrawItem g;
            g.layer = kLessonLayer;
            g.sprite = pinSprite->sprite;
            g.center = pinPixels;
            g.size = pinSize;
            g.color = (rise >= 1 ? kGreen : engine::Color::white()).WithAlpha(0.75f * fade);
            items.push_back(g);
        }
        // The hand: on the pin, then over to the dart, a press, and away.
        engine::Vec2 tip = pinPixels;
        if (t >= kRiseEnd) {
            const float move = Smooth((t - kRiseEnd) / (kToDart - kRiseEnd));
            tip = {pinPixels.x + (dartPixels.x - pinPixels.x) * move,
                   pinPixels.y + (dartPixels.y - pinPixels.y) * move};
        }
        float press = 1;
        if (t >= kToDart && t < kTapEnd)
            press = 1 - 0.15f * std::sin(engine::Mathf::PI * (t - kToDart) / (kTapEnd - kToDart));
        engine::DrawItem hand;
        hand.layer = kLessonLayer;
        hand.order = 1;
        hand.sprite = lesson->_hand;
        hand.size = {handSize.x * press, handSize.y * press};
        // The fingertip (a third from the picture's left, at its top) on the point.
        hand.center = {tip.x + hand.size.x * (0.5f - 0.33f), tip.y + hand.size.y * 0.5f};
        hand.color = engine::Color::white().WithAlpha(fade);
        items.push_back(hand);
    }
}

}  // namespace cellbreak::rooms
