/*
 * A small lock-picking game: a pin rises while a press is held on it and sinks when the pointer is
 * elsewhere, and a press on the dart button fixes those pins that are inside their height windows.
 * Update handles the dart first, then moves the pins, then sets the sound from what moved. When
 * all three ready flags are set, it saves the lock key once and closes the panel. The picture of
 * the grating follows that key, not the flags.
 */
#include "game/rooms/GratingLockController.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EP1InventoryController.h"
#include "game/episodes/TapFeedback.h"
#include "game/shell/CloseUps.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
const engine::Color kPinInWindow{0.0f, 1.0f, 44.0f / 255.0f, 1.0f};
const engine::Vec3 kDownArrowHome{0, -4, 0};
// The arrow is not switched off while the panel is open but parked far to the left.
const engine::Vec3 kDownArrowAway{-100, -4, 0};

engine::GameObject* Named(const char* name) {
    return engine::GameObject::FindIncludingInactive(name);
}
}  // namespace

// Both edges are exclusive, so a pin exactly at a limit of its window is still outside. An index
// other than 0 to 2 is never inside.
bool GratingLockController::InWindow(int index, float height) {
    if (index < 0 || index > 2) return false;
    return height > kWindows[index].above && height < kWindows[index].below;
}

void GratingLockController::Start() {
    Lock = Named("Lock");
    DartButton = Named("DartButton");
    Key1 = Named("Key1");
    Key2 = Named("Key2");
    Key3 = Named("Key3");
    CancelButton = Named("CancelButton");
    GratingLock = Named("GratingLock");
    GratingUnlock = Named("GratingUnlock");
    GratingLockDownButton = Named("GratingLockDownButton");
    if (Lock) Lock->SetActive(false);
    ThisSource = GetComponent<engine::AudioSource>();
    // The pin source loops and is muted while no pin moves; the click needs a source of its own.
    _clickSource = gameObject().AddComponent<engine::AudioSource>();
    _click = engine::Resources::LoadClip("Chapter1/Sound/PinClick");
    // Hands over two callbacks, one telling whether the panel is open and one closing it, so that
    // it can be closed from outside this class; both use this object.
    shell::CloseUps::Add(
        this, [this] { return Lock && Lock->activeSelf(); }, [this] { OffButtons(); });
}

void GratingLockController::OnButtons() {
    if (PlayerPrefs::GetInt(SavedKeys::GratingLock) != 0) return;
    if (Lock) Lock->SetActive(true);
}

void GratingLockController::OffButtons() {
    // The volume is otherwise updated only while the panel is open, so without this line a looping
    // pin sound could go on after closing.
    if (ThisSource) ThisSource->volume = 0;
    if (Lock) Lock->SetActive(false);
}

void GratingLockController::MovePins(engine::Vec3 point) {
    engine::GameObject* pins[3] = {Key1.Get(), Key2.Get(), Key3.Get()};
    bool* ready[3] = {&key1rdy, &key2rdy, &key3rdy};
    bool* moving[3] = {&key1music, &key2music, &key3music};
    // Scaled by the frame time, so the pins move at the same speed at any frame rate.
    const float step = kPinSpeed * engine::Time::deltaTime();
    const bool held = engine::Taps::Held();
    const bool released = engine::Input::GetMouseButtonUp(0);

    for (int i = 0; i < 3; ++i) {
        engine::GameObject* pin = pins[i];
        if (!pin) continue;
        engine::Transform& t = pin->transform();
        engine::Vec3 p = t.localPosition();
        // The limits are applied to the height left by the previous frame, before this frame's
        // move, so a pin can pass a limit by one step until the next frame. Fixed pins are left
        // where they are.
        if (!*ready[i]) {
            if (p.y > kUpperLimit) t.SetLocalPosition({p.x, kUpperLimit, 0});
            if (p.y < kLowerLimit) t.SetLocalPosition({p.x, kLowerLimit, 0});
        }
        p = t.localPosition();
        const bool inWindow = InWindow(i, p.y);
        if (auto* sr = pin->GetComponent<engine::SpriteRenderer>())
            sr->color = inWindow ? kPinInWindow : engine::Color::white();
        // Clicks only on the frame a pin enters its window, by comparing with the stored state of
        // the last frame. The moving flag still holds last frame's value here, so a pin sinking
        // back into the window stays silent.
        if (inWindow && !_pinInWindow[i] && *moving[i] && _clickSource && _click)
            _clickSource->PlayOneShot(_click);
        _pinInWindow[i] = inWindow;

        // A fixed pin stops here and keeps its height; a loose one without the pointer on it
        // sinks. A pin with the pointer over it but no press held gets past this test and neither
        // rises nor sinks.
        if (!engine::Taps::Contains(pin, point) || *ready[i]) {
            *moving[i] = false;
            if (!*ready[i]) t.SetLocalPosition({p.x, p.y - step, p.z});
            continue;
        }
        if (held) {
            t.SetLocalPosition({p.x, p.y + step, p.z});
            *moving[i] = true;
        }
        if (released) *moving[i] = false;
    }
}

void GratingLockController::Update() {
    // Taken once, so the whole frame works with the panel state it began with.
    const bool lockOpen = Lock && Lock->activeSelf();
    if (GratingLockDownButton)
        GratingLockDownButton->transform().SetPosition(lockOpen ? kDownArrowAway : kDownArrowHome);

    const engine::Vec3 point = engine::Taps::PointerWorld();
    // Presses on the dart and cancel buttons do not count while time is stopped.
    const bool pressed = engine::Taps::PressedThisFrame() && engine::Time::timeScale() != 0;

    // The height passed for the first pin is midway between the lower edge of its window and the
    // upper limit.
    if (lockOpen) _lesson.Begin(Key1.Get(), (kWindows[0].above + kUpperLimit) / 2, DartButton.Get());
    _lesson.Step();

    if (lockOpen) {
        // Done before MovePins, so the pins are judged at the heights last shown and a pin fixed
        // now no longer moves in this frame. One press can fix several pins; those outside their
        // windows stay loose, and those fixed earlier stay fixed.
        if (DartButton && pressed && engine::Taps::Contains(DartButton.Get(), point)) {
            engine::GameObject* pins[3] = {Key1.Get(), Key2.Get(), Key3.Get()};
            bool* ready[3] = {&key1rdy, &key2rdy, &key3rdy};
            for (int i = 0; i < 3; ++i)
                if (pins[i] && InWindow(i, pins[i]->transform().localPosition().y))
                    *ready[i] = true;
        }
        MovePins(point);
        // Must follow MovePins, which sets the three flags: one moving pin is enough for sound,
        // and none means silence.
        if (ThisSource)
            ThisSource->volume = (key1music || key2music || key3music) && check ? 1.0f : 0.0f;
        check = true;
        if (CancelButton && pressed && engine::Taps::Contains(CancelButton.Get(), point)) {
            Lock->SetActive(false);
            engine::Log::Info("OffButtons");
        }
    }

    // GratingLock stays on in both states, and only GratingUnlock is switched. As the key is read
    // before the check below can write it, the open picture appears one frame after the last pin
    // is fixed.
    const int open = PlayerPrefs::GetInt(SavedKeys::GratingLock);
    if (open == 1) {
        if (GratingLock) GratingLock->SetActive(true);
        if (GratingUnlock) GratingUnlock->SetActive(true);
        PlayerPrefs::SetInt(SavedKeys::HintUsed(1), 1);
    } else if (open == 0) {
        if (GratingLock) GratingLock->SetActive(true);
        if (GratingUnlock) GratingUnlock->SetActive(false);
    }

    // The ready flags stay set, so test keeps this block from running again on every later frame.
    // The inventory may be absent, in which case the lock still opens.
    if (key1rdy && key2rdy && key3rdy && !test) {
        if (ThisSource) ThisSource->volume = 0;
        test = true;
        PlayerPrefs::SetInt(SavedKeys::GratingLock, 1);
        PlayerPrefs::SetInt(SavedKeys::HintUsed(1), 1);
        if (auto* inventory = episodes::EP1InventoryController::instance()) inventory->OffItem2();
        OffButtons();
        episodes::TapFeedback::Celebrate(GratingUnlock.Get());
    }
}

static const engine::Register<GratingLockController> kGratingLockController(
    "GratingLockController", [](engine::TypeBuilder<GratingLockController>& t) {
        t.Method("OnButtons", &GratingLockController::OnButtons);
        t.Method("OffButtons", &GratingLockController::OffButtons);
    });

}  // namespace cellbreak::rooms
