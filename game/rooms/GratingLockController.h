#pragma once
// GratingLockController: the pin lock of the cell's grating, in "GratingLock" (object
// "GratingLockController"). Using the dart on the lock (the inventory calls OnButtons) opens the
// close-up "Lock" while the lock is closed. Three pins ("Key1" ... "Key3") fall at 0.8 units a
// second while nothing holds them and rise as fast while a finger rests on them, between the
// limits -0.75 and 0.74 of their local height; a pin inside its window shows green. A tap on the
// dart in the close-up ("DartButton") sets every pin that is inside its window: it stays where
// it is for the rest of the visit. With all three set the lock opens for good ("GratingLock" =
// 1, "HintUsed1" = 1), the dart is used up and the close-up closes. "CancelButton" closes the
// close-up, keeping the set pins for this visit.
//
// The pin sound is the controller's own looping source; it is heard (volume 1) while the
// player moves a pin. The arrow back stands out of reach while the close-up is open. Every
// frame the grating's picture follows the key ("GratingUnlock" over "GratingLock" once open).
//
// The first time the close-up opens, a short lesson shows the rule (see
// PinLockLesson); a pin the player brings into its window clicks.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/rooms/PinLockLesson.h"

namespace cellbreak::rooms {

class GratingLockController : public engine::Component {
public:
    // A pin's window (strictly inside), its limits and speed.
    struct PinWindow {
        float above;
        float below;
    };
    static constexpr PinWindow kWindows[3] = {{0.44f, 1e9f}, {0.1f, 0.3f}, {0.5f, 0.7f}};
    static constexpr float kLowerLimit = -0.75f;
    static constexpr float kUpperLimit = 0.74f;
    static constexpr float kPinSpeed = 0.8f;

    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::GameObject> DartButton;
    engine::Ref<engine::GameObject> Key1, Key2, Key3;
    engine::Ref<engine::GameObject> CancelButton;
    bool key1rdy = false, key2rdy = false, key3rdy = false;
    // Closed and open pictures of the grating.
    engine::Ref<engine::GameObject> GratingLock, GratingUnlock;
    engine::Ref<engine::GameObject> GratingLockDownButton;
    // The solution has been handled in this visit.
    bool test = false;
    engine::Ref<engine::AudioSource> ThisSource;
    // Pin N is being moved by the player.
    bool key1music = false, key2music = false, key3music = false;
    // The close-up has been open in an earlier frame of this visit.
    bool check = false;

    // Opens the close-up while the lock is closed ("GratingLock" reads 0).
    void OnButtons();
    // Closes it: pin sound silent, close-up hidden.
    void OffButtons();
    // Whether a local pin height lies inside pin `index`'s window (0-based).
    static bool InWindow(int index, float height);

    void Start() override;
    void Update() override;

private:
    void MovePins(engine::Vec3 point);

    // The rule shown once per run when the close-up first opens; a click when the player brings
    // a pin into its window.
    PinLockLesson _lesson;
    bool _pinInWindow[3] = {false, false, false};
    engine::Ref<engine::AudioSource> _clickSource;
    std::shared_ptr<engine::AudioClip> _click;
};

}  // namespace cellbreak::rooms
