/*
 * Answers each press with a picture, and where fitting a sound and a shake, without deciding what
 * the press does. LateUpdate retires old effects, advances the shake, then classifies a new press
 * from what the inventory and the tap system report for this frame. Celebrate lets other code
 * trigger the success answer without a press. Both add to _effects, which the static Draw turns
 * into draw items for every live component. Ages are measured in real time, so effects finish
 * during a pause as well.
 */
#include "game/episodes/TapFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/episodes/HotspotReveal.h"

namespace cellbreak::episodes {

namespace {

constexpr float kRipplePixels = 90;    // diameter at its end
constexpr float kSparklePixels = 120;  // diameter at its widest
constexpr float kShakeWorld = 0.06f;   // amplitude of the shake, world units
constexpr float kShakeHertz = 18;
// Above the interface, so a press on a button shows as well.
constexpr int64_t kEffectLayer = engine::DrawItem::kCanvasLayer + 10000;

std::vector<engine::Ref<TapFeedback>>& Live() {
    static std::vector<engine::Ref<TapFeedback>> live;
    return live;
}

// Taps measure y from the bottom and draw items from the top: on a 720-pixel-high screen a press
// at y 100 becomes 620.
engine::Vec2 PointerTopLeft() {
    const engine::Vec2 p = engine::Taps::PointerScreen();
    return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

// The selected item of the episode's inventory pressed on an object some use names.
bool OnOtherUseTarget(const EpisodeInventory& inventory) {
    engine::GameObject* selected = inventory.Target.Get();
    // A selection whose object is switched off does not count as an item in hand.
    if (!selected || !selected->activeSelf()) return false;
    std::vector<engine::GameObject*> targets;
    inventory.AnyUseTargets(targets);
    const engine::Vec3 world = engine::Taps::PointerWorld();
    return std::any_of(targets.begin(), targets.end(),
                       [&](engine::GameObject* t) { return engine::Taps::Contains(t, world); });
}

}  // namespace

void TapFeedback::Awake() {
    ThisSource = GetComponent<engine::AudioSource>();
    if (!ThisSource) ThisSource = gameObject().AddComponent<engine::AudioSource>();
    _ripple = engine::Resources::LoadSprite("Shell/Ripple");
    _sparkle = engine::Resources::LoadSprite("Shell/Sparkle");
    _nothingClip = engine::Resources::LoadClip("Shell/Sound/TapNothing");
    _wrongClip = engine::Resources::LoadClip("Shell/Sound/WrongItem");
    _successClip = engine::Resources::LoadClip("Shell/Sound/Success");
}

void TapFeedback::OnEnable() {
    // One registration serves all instances, because Draw itself loops over the live list.
    static const int contributor = engine::RenderList::AddContributor(&TapFeedback::Draw);
    (void)contributor;
    Live().push_back(this);
}

void TapFeedback::OnDisable() {
    std::erase_if(Live(),
                  [this](const engine::Ref<TapFeedback>& f) { return !f || f.Get() == this; });
    // Ending the shake puts the object back; without this it would stay at whatever offset the
    // last step gave it.
    EndShake();
    _effects.clear();
}

bool TapFeedback::playing() const {
    return !_effects.empty() || _shaken;
}

void TapFeedback::Respond(Answer answer, const std::shared_ptr<engine::AudioClip>& clip) {
    _last = answer;
    // The answer is recorded and logged even when the clip or the audio source is absent.
    if (clip && ThisSource) ThisSource->PlayOneShot(clip);
    switch (answer) {
        case Answer::Nothing:
            engine::Log::Info("Feedback: nothing there");
            break;
        case Answer::WrongItem:
            engine::Log::Info("Feedback: item does not fit");
            break;
        case Answer::Success:
            engine::Log::Info("Feedback: success");
            break;
        case Answer::None:
            break;
    }
}

void TapFeedback::LateUpdate() {
    const double now = engine::Time::realtimeAsDouble();
    std::erase_if(_effects, [now](const Effect& e) {
        const float life = e.kind == Effect::Kind::Ripple ? kRippleSeconds : kSparkleSeconds;
        return now - e.start >= life;
    });
    // A running shake is stepped before the new press is looked at, so a shake started below first
    // moves on the next frame.
    StepShake(now);

    if (!engine::Taps::PointerDownThisFrame()) return;
    // The ripple comes before the filters, so a press during a pause or on the interface still
    // shows one; only the judgement of the press is skipped.
    _effects.push_back({Effect::Kind::Ripple, PointerTopLeft(), now});
    if (!engine::Taps::PressedThisFrame() || engine::Time::timeScale() == 0) return;
    if (engine::UiEvents::IsPointerOverUi()) return;

    EpisodeInventory* inventory = nullptr;
    if (engine::GameObject* episode = engine::GameObject::Find("Inventory"))
        inventory = episode->GetComponent<EpisodeInventory>();

    // The order of the three answers matters. A press that used an item may also lie on a use
    // target, so success is ruled out before the wrong-item test, and "nothing there" is left for
    // a press that hit no object at all.
    if (inventory && (inventory->UsedPressThisFrame() || inventory->CraftedThisFrame())) {
        _effects.push_back({Effect::Kind::Sparkle, PointerTopLeft(), now});
        Respond(Answer::Success, _successClip);
        return;
    }
    if (inventory && OnOtherUseTarget(*inventory)) {
        // The old shake ends before the home position is read. If the same item were still
        // mid-shake, its shifted position would be stored as home and the item would creep
        // sideways.
        EndShake();
        _shaken = inventory->Target.Get();
        _shakenHome = _shaken->transform().localPosition();
        _shakeStart = now;
        Respond(Answer::WrongItem, _wrongClip);
        return;
    }
    if (!engine::Taps::HitThisFrame()) Respond(Answer::Nothing, _nothingClip);
}

void TapFeedback::Celebrate(const engine::GameObject* where) {
    TapFeedback* feedback = nullptr;
    // With several live components the one enabled last answers; with none the call does nothing.
    for (const auto& f : Live())
        if (f) feedback = f.Get();
    if (!feedback) return;
    // The pointer is the fallback. An object with an on-screen sprite box gives that box's centre,
    // an active interface element the centre of its rectangle, and null or anything else leaves
    // the sparkle at the pointer.
    engine::Vec2 at = PointerTopLeft();
    if (std::optional<engine::Rect> box = HotspotReveal::ScreenBox(where))
        at = {box->center().x, static_cast<float>(engine::Screen::height()) - box->center().y};
    else if (auto* rect = where ? where->GetComponent<engine::RectTransform>() : nullptr;
             rect && where->activeInHierarchy()) {
        const engine::Rect r = rect->ScreenRect();
        at = {r.center().x, static_cast<float>(engine::Screen::height()) - r.center().y};
    }
    feedback->_effects.push_back({Effect::Kind::Sparkle, at, engine::Time::realtimeAsDouble()});
    feedback->Respond(Answer::Success, feedback->_successClip);
}

void TapFeedback::StepShake(double now) {
    if (!_shaken) return;
    const double t = now - _shakeStart;
    if (t >= kShakeSeconds) return EndShake();
    // The swing fades linearly: halfway through, fade is 0.5 and the reach 0.03 world units. At 18
    // cycles per second one swing takes about 0.056 s, and the sine starts at 0, so the item does
    // not jump.
    const float fade = 1.0f - static_cast<float>(t / kShakeSeconds);
    const float dx =
        kShakeWorld * fade * std::sin(static_cast<float>(t) * kShakeHertz * 2 * engine::Mathf::PI);
    // The offset is added to the stored home rather than the current position, so steps do not
    // accumulate.
    _shaken->transform().SetLocalPosition(_shakenHome + engine::Vec3{dx, 0, 0});
}

// Callable with no shake running; an item destroyed meanwhile is simply let go.
void TapFeedback::EndShake() {
    if (_shaken) _shaken->transform().SetLocalPosition(_shakenHome);
    _shaken.Reset();
}

void TapFeedback::Draw(std::vector<engine::DrawItem>& items) {
    const double now = engine::Time::realtimeAsDouble();
    for (const auto& feedback : Live()) {
        if (!feedback) continue;
        for (const Effect& e : feedback->_effects) {
            const bool ripple = e.kind == Effect::Kind::Ripple;
            const float life = ripple ? kRippleSeconds : kSparkleSeconds;
            // Clamped because drawing may fall after an effect's life has passed but before
            // LateUpdate removes it; a larger t would give a negative alpha.
            const float t = std::clamp(static_cast<float>((now - e.start) / life), 0.0f, 1.0f);
            engine::DrawItem item;
            item.layer = kEffectLayer;
            item.center = e.at;
            item.sprite = ripple ? feedback->_ripple : feedback->_sparkle;
            // A picture that did not load costs only its drawing; the effect still ages and counts
            // as playing.
            if (!item.sprite) continue;
            // A ripple grows and fades; a sparkle swells, turns and fades.
            const float size =
                ripple ? kRipplePixels * (0.3f + 0.7f * t)
                       : kSparklePixels * std::sin(engine::Mathf::PI * (0.25f + 0.75f * t));
            // A ripple runs from 27 to 90 pixels. A sparkle starts near 85, peaks at 120 when t is
            // 1/3 (the sine's argument is then half of PI) and shrinks to 0 at t = 1.
            item.size = {size, size};
            item.rotation = ripple ? 0 : 90 * t;
            item.color = engine::Color::white().WithAlpha(1.0f - t);
            items.push_back(item);
        }
    }
}

static const engine::Register<TapFeedback> kTapFeedback("TapFeedback",
                                                        [](engine::TypeBuilder<TapFeedback>&) {});

}  // namespace cellbreak::episodes
