/*
 * Supplies episode 1's items, slots and use rules to the shared EpisodeInventory, along with the
 * actions those rules run. Each rule ties an item to a view, target objects and an optional
 * condition; its action changes the scene and writes the result to PlayerPrefs. Per-frame hooks
 * then bring scene objects in line with those saved values, so progress survives a change of view.
 * The rules chain through the same keys: cutting the rope sets "Hands" to 1, which is what allows
 * the dart to be used.
 */
#include "game/episodes/EP1InventoryController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/EscapeRoomVentilationControll.h"
#include "game/rooms/GratingLockController.h"
#include "game/shell/Remarks.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using engine::PlayerPrefs;
using shell::SavedKeys;

// Holds the live inventory for both instance() and Registered(), which hands the base class a
// reference to this very slot.
engine::Ref<EpisodeInventory> _instance;

constexpr const char* kHands = "Hands";
constexpr const char* kStepladderItem = "StepladderItem";
constexpr float kStepladderSettleSeconds = 1.0f;

bool HandsFree() {
    return PlayerPrefs::GetInt(SavedKeys::Hands) == 1;
}
bool HandsTied() {
    return PlayerPrefs::GetInt(SavedKeys::Hands) == 0;
}

void OpenPinLock(EpisodeInventory&, int) {
    // Without the controller in the view the tap does nothing. The dart is not used up here;
    // OffItem2 does that once the lock is solved.
    engine::GameObject* obj = engine::GameObject::Find("GratingLockController");
    if (auto* lock = obj ? obj->GetComponent<rooms::GratingLockController>() : nullptr)
        lock->OnButtons();
}

void CutRope(EpisodeInventory& inv, int) {
    // The cast holds because this action appears only in the table that EP1InventoryController
    // returns from Config().
    auto& ep1 = static_cast<EP1InventoryController&>(inv);
    inv.PlayClip(ep1.Rope);
    inv.Target.Reset();
    PlayerPrefs::SetInt(SavedKeys::Hands, 1);
    // Item() counts from 1 while the rules in MakeConfig count from 0, so rule item 1 is the
    // knife, Item(2).
    if (engine::GameObject* knife = inv.Item(2)) knife->SetActive(false);
    // The value 2 marks an item as used up, as opposed to merely picked.
    PlayerPrefs::SetInt(SavedKeys::Item2Picked, 2);
    inv.HideMarker();
}

void Unscrew(EpisodeInventory&, int screw) {
    engine::GameObject* obj = engine::GameObject::Find("EscapeRoomVentilationController");
    auto* vent = obj ? obj->GetComponent<rooms::EscapeRoomVentilationControll>() : nullptr;
    if (!vent) return;
    // The number is the target's position in the rule's list, from 0: "Skrew3Item" arrives as 2
    // and calls OffSkrew3.
    switch (screw) {
        case 0:
            vent->OffSkrew1();
            break;
        case 1:
            vent->OffSkrew2();
            break;
        case 2:
            vent->OffSkrew3();
            break;
        case 3:
            vent->OffSkrew4();
            break;
        default:
            break;
    }
}

void SetUpStepladder(EpisodeInventory& inv, int) {
    // Making the sprite opaque here shows the ladder at once; BeforeUse keeps it so from the saved
    // value 2.
    if (engine::GameObject* ladder = engine::GameObject::Find(kStepladderItem))
        if (auto* sr = ladder->GetComponent<engine::SpriteRenderer>())
            sr->color = engine::Color::white();
    inv.Target.Reset();
    if (engine::GameObject* item = inv.Item(4)) item->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::Item4Picked, 2);
    inv.HideMarker();
    // The call is deferred by name, so the string must match the method registered at the end.
    inv.Invoke("CanLoadFinishLevel", kStepladderSettleSeconds);
}

InventoryConfig MakeConfig() {
    InventoryConfig c;
    // Items 1 and 3 share a slot, as do 2 and 4, so the first of each pair must be used up before
    // the second is given.
    c.items = {{"Item1", SavedKeys::Item1Picked, "Item1SlotPos"},
               {"Item2", SavedKeys::Item2Picked, "Item2SlotPos"},
               {"Item3", SavedKeys::Item3Picked, "Item1SlotPos"},
               {"Item4", SavedKeys::Item4Picked, "Item2SlotPos"}};
    c.slots = {"Item1SlotPos", "Item2SlotPos", "Item3SlotPos", "Item4SlotPos", "Item5SlotPos"};
    c.views = shell::Remarks::EpisodeViewNames(1);
    // Fields are the item index from 0, the view, the targets, the condition and the action. An
    // empty view name leaves the rule unbound to one view, and {} as condition adds none.
    c.uses = {
        {0, "GratingLock", {"LockItem"}, HandsFree, OpenPinLock},
        {1, "", {kHands}, HandsTied, CutRope},
        {2,
         "EscapeRoomVentilation",
         {"Skrew1Item", "Skrew2Item", "Skrew3Item", "Skrew4Item"},
         {},
         Unscrew},
        {3, "", {kStepladderItem}, {}, SetUpStepladder},
    };
    c.startedFlag = SavedKeys::NotFirstLaunch;
    c.givenFlag = SavedKeys::Slot1;
    return c;
}

}  // namespace

EP1InventoryController* EP1InventoryController::instance() {
    return static_cast<EP1InventoryController*>(_instance.Get());
}

engine::Ref<EpisodeInventory>& EP1InventoryController::Registered() const {
    return _instance;
}

const InventoryConfig& EP1InventoryController::Config() const {
    static const InventoryConfig config = MakeConfig();
    return config;
}

void EP1InventoryController::Start() {
    // The clips are loaded before the base start runs, so they are in place for anything it
    // triggers.
    PickClip = engine::Resources::LoadClip("Chapter1/Sound/Pick");
    Rope = engine::Resources::LoadClip("Chapter1/Sound/Rope");
    EpisodeInventory::Start();
}

void EP1InventoryController::BeforeSelection() {
    // Development shortcuts: keys 1 and 2 give items (the space bar is the mechanism's).
    if (engine::Application::isDevelopmentBuild()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) Check1();
        if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) Check2();
    }
    if (engine::GameObject* hands = engine::GameObject::Find(kHands)) {
        int state = PlayerPrefs::GetInt(SavedKeys::Hands);
        // Freed hands are moved out of view rather than deactivated.
        if (state == 1) hands->transform().SetPosition({-100, 0, 0});
        if (state == 0) hands->SetActive(true);
    }
}

void EP1InventoryController::BeforeUse() {
    if (engine::SceneManager::GetActiveSceneName() != "EscapeRoom") return;
    engine::GameObject* ladder = engine::GameObject::Find(kStepladderItem);
    auto* sr = ladder ? ladder->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr) return;
    int state = PlayerPrefs::GetInt(SavedKeys::Item4Picked);
    // Until it is set up, the ladder is only made transparent and its object stays active, so a
    // later Find by name can still reach it.
    if (state == 0 || state == 1) sr->color = engine::Color::white().WithAlpha(0);
    if (state == 2) sr->color = engine::Color::white();
}

void EP1InventoryController::OffItem2() {
    HideMarker();
    // Despite the method's name this is item 1, the dart.
    if (engine::GameObject* dart = Item(1)) dart->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::Item1Picked, 2);
}

void EP1InventoryController::CanLoadFinishLevel() {
    // EP1MoveControll reads this key to let the stepladder lead up to the ventilation view.
    PlayerPrefs::SetInt(SavedKeys::CanLoadFinishLevel, 1);
}

static const engine::Register<EP1InventoryController> kEP1InventoryController(
    "EP1InventoryController", [](engine::TypeBuilder<EP1InventoryController>& t) {
        t.Base<EpisodeInventory>();
        t.Method("Check1", &EP1InventoryController::Check1);
        t.Method("Check2", &EP1InventoryController::Check2);
        t.Method("Check3", &EP1InventoryController::Check3);
        t.Method("Check4", &EP1InventoryController::Check4);
        t.Method("OffItem2", &EP1InventoryController::OffItem2);
        t.Method("CanLoadFinishLevel", &EP1InventoryController::CanLoadFinishLevel);
    });

}  // namespace cellbreak::episodes
