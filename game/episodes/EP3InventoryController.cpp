/*
 * Drives episode 3's items: a table tells the shared inventory which item works on which object in
 * which view, and small handlers carry out the uses. They write progress to PlayerPrefs and retire
 * the item, the two doors doing so in named routines after a wait. BeforeSelection reads the same
 * progress keys and moves the objects of the current view to match, so the keys hold the state and
 * a view entered later still shows it. An item's own key reads 1 while it is held and 2 once it is
 * used up.
 */
#include "game/episodes/EP3InventoryController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedGame.h"
#include "game/shell/Remarks.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using engine::PlayerPrefs;
using shell::SavedKeys;

// Typed as the base class because Registered hands it to EpisodeInventory by reference; instance()
// casts it back down.
engine::Ref<EpisodeInventory> _instance;

constexpr const char* kWho = "EP3InventoryController";
constexpr float kDoorSeconds = 1.0f;
const engine::Vec3 kAway{-100, 0, 0};

// Item indices into the table below.
enum Item { Headphones, Axe, Microphone, Battery, Timer, Lighter, Handle, Dynamite, Bomb };

// The cast is unchecked, so the handlers below may run only on an EP3InventoryController, whose
// clips they play.
EP3InventoryController& Ep3(EpisodeInventory& inv) {
    return static_cast<EP3InventoryController&>(inv);
}

// Hides item `index`, writes its key = 2 and clears the selection.
void UseUp(EpisodeInventory& inv, int index) {
    // The enum counts from 0 but Item() from 1: Bomb is 8, so its object is Item(9) and its key is
    // in items[8]. The key is written even when the object is not found.
    if (engine::GameObject* item = inv.Item(index + 1)) item->SetActive(false);
    PlayerPrefs::SetInt(inv.Config().items[index].key, 2);
    inv.ClearSelection();
}

// A radio part used on the radio: fitted, and gone from the panel.
InventoryUseRule RadioPart(int item, const char* partKey) {
    // The handler outlives this call, so it captures both arguments by value; partKey must point
    // to text that lasts as long as the table. For the microphone, index 2, a use sets
    // MicroItemPart to 1 and EP3Item3Picked to 2.
    return {
        item, "TableRadio", {"TableRadioItem"}, {}, [item, partKey](EpisodeInventory& inv, int) {
            inv.PlayClip(Ep3(inv).Сonnect3ItemClip);
            PlayerPrefs::SetInt(partKey, 1);
            UseUp(inv, item);
        }};
}

// Tests for 0 while the arrow through the door asks for 1, so another value stops the axe without
// opening the way.
bool DoorStands() {
    return PlayerPrefs::GetInt(SavedKeys::EP3DoorOpen) == 0;
}
// The state goes from 0 to 1 when the bomb is placed and to 2 when it explodes, so the lighter
// works only in the middle stage.
bool BombPlaced() {
    return PlayerPrefs::GetInt(SavedKeys::DynamitItemState) == 1;
}

void SwingAxe(EpisodeInventory& inv, int) {
    inv.PlayClip(Ep3(inv).AxeClip);
    // Started by name, which must match the routine registered at the end of the file. EP3DoorOpen
    // stays 0 during the wait, so the door remains drawn.
    inv.StartCoroutine("CanMoveDoor");
}

void FitHandle(EpisodeInventory& inv, int) {
    inv.StartCoroutine("Lab3DoorCanOpen");
}

void PlaceBomb(EpisodeInventory& inv, int) {
    inv.PlayClip(Ep3(inv).Сonnect3ItemClip);
    // From now on BeforeSelection draws the bomb at the door and the lighter's rule can apply.
    PlayerPrefs::SetInt(SavedKeys::DynamitItemState, 1);
    UseUp(inv, Bomb);
}

void LightFuse(EpisodeInventory& inv, int) {
    inv.PlayClip(Ep3(inv).BoomClip);
    UseUp(inv, Lighter);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(10), 1);
    // This key also opens the "BombPlace" arrow to the stairs, in the navigation table.
    PlayerPrefs::SetInt(SavedKeys::ExitDoorState, 1);
    // The bomb has gone off with the door: it is no longer drawn on the doorway.
    PlayerPrefs::SetInt(SavedKeys::DynamitItemState, 2);
    // The keys are already written here, so the door counts as blown up even if the view has no
    // explosion object.
    if (engine::GameObject* explosion = rooms::ViewObjects::Find(kWho, "Explosion")) {
        explosion->transform().SetPosition({0, 0, 0});
        // Switched off and on: its animation starts again from the beginning.
        explosion->SetActive(false);
        explosion->SetActive(true);
    }
}

InventoryConfig MakeConfig() {
    InventoryConfig c;
    // The order must follow the Item enum, because UseUp and the rules index by it. Items 1, 5 and
    // 9 share the first slot, 2 and 6 the second, 3, 7 and 8 the third.
    c.items = {{"Item1", SavedKeys::EP3Item1Picked, "Item1SlotPos"},
               {"Item2", SavedKeys::EP3Item2Picked, "Item2SlotPos"},
               {"Item3", SavedKeys::EP3Item3Picked, "Item3SlotPos"},
               {"Item4", SavedKeys::EP3Item4Picked, "Item4SlotPos"},
               {"Item5", SavedKeys::EP3Item5Picked, "Item1SlotPos"},
               {"Item6", SavedKeys::EP3Item6Picked, "Item2SlotPos"},
               {"Item7", SavedKeys::EP3Item7Picked, "Item3SlotPos"},
               {"Item8", SavedKeys::EP3Item8Picked, "Item3SlotPos"},
               {"Item9", SavedKeys::EP3Item9Picked, "Item1SlotPos"}};
    c.slots = {"Item1SlotPos", "Item2SlotPos", "Item3SlotPos", "Item4SlotPos", "Item5SlotPos"};
    c.views = shell::Remarks::EpisodeViewNames(3);
    // A rule gives the item, the view, the target objects, an optional condition and the handler.
    // The two rules for "ExitDoorClosed" are told apart by item and target.
    c.uses = {
        RadioPart(Headphones, SavedKeys::HeadphonesItemPart),
        RadioPart(Microphone, SavedKeys::MicroItemPart),
        RadioPart(Battery, SavedKeys::BatteryItemPart),
        {Axe, "Room1Door", {"Door"}, DoorStands, SwingAxe},
        {Handle, "Lab3Door", {"Lab3DoorEnter"}, {}, FitHandle},
        {Bomb, "ExitDoorClosed", {"BombPlace"}, {}, PlaceBomb},
        {Lighter, "ExitDoorClosed", {"DynamitItem"}, BombPlaced, LightFuse},
    };
    c.crafts = {{Timer, Dynamite, [](EpisodeInventory& inv) { Ep3(inv).CreateBomb(); }}};
    c.markerHiddenAt = kAway;
    c.giveClearsSelection = true;
    return c;
}

void Place(engine::GameObject* obj, engine::Vec3 at) {
    if (obj) obj->transform().SetPosition(at);
}

}  // namespace

EP3InventoryController* EP3InventoryController::instance() {
    return static_cast<EP3InventoryController*>(_instance.Get());
}

engine::Ref<EpisodeInventory>& EP3InventoryController::Registered() const {
    return _instance;
}

const InventoryConfig& EP3InventoryController::EpisodeConfig() {
    static const InventoryConfig config = MakeConfig();
    return config;
}

const InventoryConfig& EP3InventoryController::Config() const {
    return EpisodeConfig();
}

void EP3InventoryController::Start() {
    AxeClip = engine::Resources::LoadClip("Chapter3/Sound/Axe");
    Сonnect3ItemClip = engine::Resources::LoadClip("Chapter3/Sound/Сonnect3Item");
    CraftClip = engine::Resources::LoadClip("Chapter2/Sound/Craft");
    OpenWoodenDoorClip = engine::Resources::LoadClip("Chapter2/Sound/OpenWoodenDoor");
    BoomClip = engine::Resources::LoadClip("Chapter3/Sound/Boom");
    EpisodeInventory::Start();
}

void EP3InventoryController::CreateBomb() {
    PlayClip(CraftClip);
    // No CheckN gives item 9, so its key, visibility and slot are set by hand here.
    PlayerPrefs::SetInt(SavedKeys::EP3Item9Picked, 1);
    if (engine::GameObject* bomb = Item(Bomb + 1)) {
        bomb->SetActive(true);
        // The bomb takes the first slot, the one the timer leaves when it is hidden below.
        if (engine::GameObject* slot = Slot(Config().items[Bomb].slot))
            bomb->transform().SetPosition(slot->transform().position());
    }
    PlayerPrefs::SetInt(SavedKeys::EP3Item8Picked, 2);
    PlayerPrefs::SetInt(SavedKeys::EP3Item5Picked, 2);
    if (engine::GameObject* timer = Item(Timer + 1)) timer->SetActive(false);
    if (engine::GameObject* dynamite = Item(Dynamite + 1)) dynamite->SetActive(false);
    ClearSelection();
}

engine::Routine EP3InventoryController::CanMoveDoor() {
    co_await engine::WaitForSeconds(kDoorSeconds);
    // Both keys change only after the wait; if the routine ends early, the axe is still held and
    // the door still stands.
    UseUp(*this, Axe);
    PlayerPrefs::SetInt(SavedKeys::EP3DoorOpen, 1);
}

engine::Routine EP3InventoryController::Lab3DoorCanOpen() {
    PlayClip(OpenWoodenDoorClip);
    co_await engine::WaitForSeconds(kDoorSeconds);
    UseUp(*this, Handle);
    // The "Lab3DoorEnter" arrow reads this key, so the object the handle was used on becomes the
    // way into Lab3.
    PlayerPrefs::SetInt(SavedKeys::Lab3Door, 1);
}

void EP3InventoryController::BeforeSelection() {
    // Placed before the scene checks, so the key is not limited to the two views handled below.
    if (engine::Application::isDevelopmentBuild() &&
        engine::Input::GetKeyDown(engine::KeyCode::Space))
        shell::SavedGame::EraseEverything();

    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    if (scene == "Room1Door") {
        if (engine::GameObject* door = rooms::ViewObjects::Find(kWho, "Door")) {
            const int open = PlayerPrefs::GetInt(SavedKeys::EP3DoorOpen);
            if (open == 1)
                Place(door, {-100, 0, 0});
            else
                Place(door, {0.09f, 0, 0});
        }
        return;
    }
    if (scene != "ExitDoorClosed") return;

    // The placed bomb: hidden before and after, at the door while placed. A door already blown
    // up carries no bomb, whatever an older saved state says.
    const int door = PlayerPrefs::GetInt(SavedKeys::ExitDoorState);
    // After LightFuse the pair is door 1, bomb 2, which hides the bomb. With door 0 and bomb 1 it
    // stands at x = -0.82; a bomb value of 3 matches neither test and moves nothing.
    const int bomb = PlayerPrefs::GetInt(SavedKeys::DynamitItemState);
    engine::GameObject* placed = rooms::ViewObjects::Find(kWho, "DynamitItem");
    if (bomb == 0 || bomb == 2 || (bomb == 1 && door == 1)) Place(placed, {-100, 1.16f, 0});
    if (bomb == 1 && door != 1) Place(placed, {-0.82f, 1.16f, 0});

    engine::GameObject* closed = rooms::ViewObjects::Find(kWho, "Background1");
    engine::GameObject* blown = rooms::ViewObjects::Find(kWho, "Background2");
    if (door == 1) {
        Place(closed, kAway);
        Place(blown, {0, 0, 0});
        // No way back through the hallway once the door is gone: only forward.
        if (engine::GameObject* back = engine::GameObject::Find("ExitDoorCloseDown"))
            back->SetActive(false);
    } else if (door == 0) {
        Place(closed, {0, 0, 0});
        Place(blown, kAway);
    }
}

static const engine::Register<EP3InventoryController> kEP3InventoryController(
    "EP3InventoryController", [](engine::TypeBuilder<EP3InventoryController>& t) {
        t.Base<EpisodeInventory>();
        t.Method("Check1", &EP3InventoryController::Check1);
        t.Method("Check2", &EP3InventoryController::Check2);
        t.Method("Check3", &EP3InventoryController::Check3);
        t.Method("Check4", &EP3InventoryController::Check4);
        t.Method("Check5", &EP3InventoryController::Check5);
        t.Method("Check6", &EP3InventoryController::Check6);
        t.Method("Check7", &EP3InventoryController::Check7);
        t.Method("Check8", &EP3InventoryController::Check8);
        t.Method("CreateBomb", &EP3InventoryController::CreateBomb);
        // StartCoroutine finds the two routines by these strings, so a rename must change both
        // places.
        t.Routine("CanMoveDoor", &EP3InventoryController::CanMoveDoor);
        t.Routine("Lab3DoorCanOpen", &EP3InventoryController::Lab3DoorCanOpen);
    });

}  // namespace cellbreak::episodes
