#pragma once
// KeyedPickUpControll: the pick-up view whose one item shows exactly while its saved key reads
// 0, the mechanism of episode 3's pick-up members (Room1LeftControll and its siblings), each of
// which keeps its own class, item and routine name and gives its row of the table.
//
//   view opens    the view's audio source and the pick sound; the item and its animator found
//                 by name (inactive too); the item shown iff its key reads 0
//   every frame   a tap on the shown item while the key reads 0: the pick sound, "play" on its
//                 animator, and the member's pick routine (by its name)
//   pick routine  1 s of game time, then the item leaves the view, its key = 1 and the episode
//                 inventory receives it (CheckN)
//
// There is no one-shot flag: a second tap within the second replays the sound and starts a
// second routine that ends in the same state. A routine still waiting when the view closes dies
// with it, so the pick does not finish and the item lies there on return.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

// One member's row: its name (for the log), item object, key, inventory item number and pick
// routine's name.
struct KeyedPickUp {
    const char* controller;
    const char* object;
    const char* key;
    int item;
    const char* routine;
};

class KeyedPickUpControll : public engine::Component {
public:
    // The item lying in the view (its object and animator).
    PickUpItem Pick;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    // The member's row.
    virtual const KeyedPickUp& Row() const = 0;
    // The pick routine (registered under each member's own routine name).
    engine::Routine OffItem();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
