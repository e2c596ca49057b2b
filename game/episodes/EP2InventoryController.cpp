/*
 * Supplies episode 2's items, use rules and one crafting recipe to the shared EpisodeInventory,
 * and runs the timed actions that outlast a tap: taking a photo and finishing the episode. A
 * rule's condition reads PlayerPrefs, its action writes the new state there, and Start rebuilds
 * the photos from the same keys. Photographing takes a second, during which the _shooting flag,
 * not a saved key, holds off another shot. Timed routines are started by their registered names,
 * so those strings must stay in step with the registration at the end.
 */
#include "game/episodes/EP2InventoryController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/HallwayElectricShieldNightController.h"
#include "game/shell/Remarks.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using engine::PlayerPrefs;
using shell::SavedKeys;

// The base class fills this through Registered(); instance() reads it and may therefore return
// null.
engine::Ref<EpisodeInventory> _instance;

constexpr float kShotSeconds = 1.0f;
constexpr float kExitSeconds = 1.0f;
// One shot for each of the two photos; the camera is used up when the saved count reaches this.
constexpr int kShotsForTheCamera = 2;
const engine::Vec3 kOffScreen{-100, 0, 0};

// Valid only for inventories driven by this table, whose actions are its only callers.
EP2InventoryController& Ep2(EpisodeInventory& inv) {
    return static_cast<EP2InventoryController&>(inv);
}

// Shows a photo by its key: 1 shown, 0 or 2 hidden, anything else as it is.
void ShowPhotoByKey(const engine::Ref<engine::GameObject>& photo, const char* key) {
    if (!photo) return;
    const int state = PlayerPrefs::GetInt(key);
    // The scene object follows the key: 1 is a photo taken and on show, 2 one put away by
    // PhotosOff.
    if (state == 1) photo->SetActive(true);
    if (state == 0 || state == 2) photo->SetActive(false);
}

bool ShieldUnrepaired() {
    return PlayerPrefs::GetInt(SavedKeys::HallwayElectricShieldNight) == 0;
}

void OpenShield(EpisodeInventory&, int) {
    // The search includes inactive objects, because the shield's controller may be switched off
    // when the item is used.
    engine::GameObject* obj =
        engine::GameObject::FindIncludingInactive("HallwayElectricShieldNightController");
    auto* shield = obj ? obj->GetComponent<rooms::HallwayElectricShieldNightController>() : nullptr;
    if (!shield) {
        engine::Log::Error(
            "EP2InventoryController: the view has no \"HallwayElectricShieldNightController\"");
        return;
    }
    shield->Show();
}

bool CanShoot(const char* photoKey) {
    auto* inv = EP2InventoryController::instance();
    // The key stays 0 until the shot's second is over, so the shooting() test is needed to refuse
    // a second shot in between. With no live inventory the answer is no.
    return PlayerPrefs::GetInt(photoKey) == 0 && inv && !inv->shooting();
}

void Shoot(EpisodeInventory& inv, const char* routine) {
    // One tap, one photo: the camera leaves the hand at once, so a second tap in the shot's
    // second finds nothing selected.
    inv.ClearSelection();
    // The routine is looked up by name, "Print1IE" or "Print2IE", and carries on after the tap has
    // been handled.
    inv.StartCoroutine(routine);
}

// The door key is saved along with the item's used-up mark, 2. Item(7) here is index 6 in the
// rule, since rules count from 0.
void OpenSecurityDoor(EpisodeInventory& inv, int) {
    inv.PlayClip(Ep2(inv).OpenElectroDoorClip);
    PlayerPrefs::SetInt(SavedKeys::SecurDoor, 1);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(6), 1);
    if (engine::GameObject* finger = inv.Item(7)) finger->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::EP2Item7Picked, 2);
    inv.ClearSelection();
}

bool ConsulDoorLocked() {
    return PlayerPrefs::GetInt(SavedKeys::ConsulDoor) == 0;
}

void UnlockConsulDoor(EpisodeInventory& inv, int) {
    // Setting the key to 1 also makes ConsulDoorLocked false, so the rule cannot apply twice.
    PlayerPrefs::SetInt(SavedKeys::ConsulDoor, 1);
    if (engine::GameObject* key = inv.Item(5)) key->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::EP2Item5Picked, 2);
    inv.ClearSelection();
}

void UnlockExit(EpisodeInventory& inv, int) {
    inv.PlayClip(Ep2(inv).OpenMetalDoorClip);
    // EP2Item6 and EP2Item6Picked are separate saved keys, and both are set to 2 here.
    PlayerPrefs::SetInt(SavedKeys::EP2Item6, 2);
    if (engine::GameObject* key = inv.Item(6)) key->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::EP2Item6Picked, 2);
    // The end of the episode is saved a second later by the routine, not at the moment of the tap.
    inv.StartCoroutine("FinishEP2");
    inv.ClearSelection();
}

InventoryConfig MakeConfig() {
    InventoryConfig c;
    // Slots are reused: items 1, 5 and 7 share the first and items 2 and 6 the second. An earlier
    // holder has to be gone before a later one is given.
    c.items = {{"Item1", SavedKeys::EP2Item1Picked, "Item1SlotPos"},
               {"Item2", SavedKeys::EP2Item2Picked, "Item2SlotPos"},
               {"Item3", SavedKeys::EP2Item3Picked, "Item3SlotPos"},
               {"Item4", SavedKeys::EP2Item4Picked, "Item4SlotPos"},
               {"Item5", SavedKeys::EP2Item5Picked, "Item1SlotPos"},
               {"Item6", SavedKeys::EP2Item6Picked, "Item2SlotPos"},
               {"Item7", SavedKeys::EP2Item7Picked, "Item1SlotPos"}};
    c.slots = {"Item1SlotPos", "Item2SlotPos", "Item3SlotPos", "Item4SlotPos", "Item5SlotPos"};
    c.views = shell::Remarks::EpisodeViewNames(2);
    // The camera, index 2, has one rule per photo view, so each shot is checked against its own
    // key and starts its own routine.
    c.uses = {
        {0, "HallwayElectricShieldNight", {"Shield"}, ShieldUnrepaired, OpenShield},
        {2,
         "Print1",
         {"MakeShot2"},
         [] { return CanShoot(SavedKeys::Photo1); },
         [](EpisodeInventory& inv, int) { Shoot(inv, "Print1IE"); }},
        {2,
         "Print2",
         {"MakeShot2"},
         [] { return CanShoot(SavedKeys::Photo2); },
         [](EpisodeInventory& inv, int) { Shoot(inv, "Print2IE"); }},
        {6, "SecurDoor", {"ScanItem"}, {}, OpenSecurityDoor},
        {4, "SecretaryRoom", {"ConsulDoor"}, ConsulDoorLocked, UnlockConsulDoor},
        {5, "ExitRoom", {"LockItem"}, {}, UnlockExit},
    };
    // The pair is indexed from 0, so 1 and 3 mean items 2 and 4, the two that Check7 marks as used
    // up.
    c.crafts = {{1, 3, [](EpisodeInventory& inv) { Ep2(inv).Check7(); }}};
    c.panelOrder = 8;
    c.markerHiddenAt = kOffScreen;
    c.giveClearsSelection = true;
    c.opensWhileSettling = true;
    return c;
}

}  // namespace

EP2InventoryController* EP2InventoryController::instance() {
    return static_cast<EP2InventoryController*>(_instance.Get());
}

engine::Ref<EpisodeInventory>& EP2InventoryController::Registered() const {
    return _instance;
}

const InventoryConfig& EP2InventoryController::Config() const {
    static const InventoryConfig config = MakeConfig();
    return config;
}

const std::vector<std::string>& EP2InventoryController::EpisodeViews() {
    // A separate static copy lets the view list be read without a live inventory, since Config()
    // needs an object.
    static const InventoryConfig config = MakeConfig();
    return config.views;
}

void EP2InventoryController::Start() {
    OpenElectroDoorClip = engine::Resources::LoadClip("Chapter2/Sound/OpenElectroDoor");
    CameraClip = engine::Resources::LoadClip("Chapter2/Sound/Camera");
    CraftClip = engine::Resources::LoadClip("Chapter2/Sound/Craft");
    OpenMetalDoorClip = engine::Resources::LoadClip("Chapter1/Sound/OpenMetalDoor");
    EpisodeInventory::Start();
    // The base start may leave another inventory registered; in that case this one stops before
    // touching the photos.
    if (!instance() || instance() != this) return;
    // Photos not yet taken are inactive, so an ordinary Find could miss them.
    Photo1 = engine::GameObject::FindIncludingInactive("Photo1");
    Photo2 = engine::GameObject::FindIncludingInactive("Photo2");
    Photo1Anim = Photo1 ? Photo1->GetComponent<engine::Animator>() : nullptr;
    Photo2Anim = Photo2 ? Photo2->GetComponent<engine::Animator>() : nullptr;
    // Both photos are set from their keys at once, so a reloaded view shows what was already
    // taken.
    ShowPhotoByKey(Photo1, SavedKeys::Photo1);
    ShowPhotoByKey(Photo2, SavedKeys::Photo2);
}

void EP2InventoryController::BeforeSelection() {
    if (engine::Application::isDevelopmentBuild() && engine::Input::GetKeyDown(engine::KeyCode::X))
        engine::Log::Info(std::to_string(PlayerPrefs::GetInt(SavedKeys::SecretaryRoom)));
}

// Gives the crafted item 7, then retires both ingredients: their keys go to 2 and their objects
// are hidden. The selection is cleared last, so neither ingredient stays in hand.
void EP2InventoryController::Check7() {
    PlayClip(CraftClip);
    Check(7);
    PlayerPrefs::SetInt(SavedKeys::EP2Item2Picked, 2);
    PlayerPrefs::SetInt(SavedKeys::EP2Item4Picked, 2);
    if (engine::GameObject* water = Item(4)) water->SetActive(false);
    if (engine::GameObject* plaster = Item(2)) plaster->SetActive(false);
    ClearSelection();
}

void EP2InventoryController::PhotosOff() {
    if (Photo1) Photo1->SetActive(false);
    if (Photo2) Photo2->SetActive(false);
    // With 2 saved, ShowPhotoByKey keeps the photo hidden and CanShoot, which needs 0, refuses to
    // take it again.
    PlayerPrefs::SetInt(SavedKeys::Photo1, 2);
    PlayerPrefs::SetInt(SavedKeys::Photo2, 2);
}

engine::Routine EP2InventoryController::Print1IE() {
    // A routine started by name takes no argument here, so each photo has its own wrapper around
    // TakePhoto.
    return TakePhoto(1);
}

engine::Routine EP2InventoryController::Print2IE() {
    return TakePhoto(2);
}

// Plays the shot, shows the full-size image for a second, then records the photo. All saved
// changes come after the wait, so a shot cut short leaves its key at 0 and the count unchanged.
engine::Routine EP2InventoryController::TakePhoto(int number) {
    _shooting = true;
    const std::string image = "Photo" + std::to_string(number) + "Image";
    const char* key = number == 1 ? SavedKeys::Photo1 : SavedKeys::Photo2;
    // A reference to the member, not a copy, so after the wait it reads whatever the member holds
    // then.
    engine::Ref<engine::GameObject>& photo = number == 1 ? Photo1 : Photo2;

    PlayClip(CameraClip);
    if (engine::GameObject* flash = engine::GameObject::Find("PhotoShot"))
        if (auto* anim = flash->GetComponent<engine::Animator>()) anim->SetBool("play", true);
    engine::Ref<engine::GameObject> shown = engine::GameObject::Find(image);
    if (shown) shown->transform().SetPosition({0, 0, 0});
    co_await engine::WaitForSeconds(kShotSeconds);
    // The reference is tested again because the image may have gone during the wait.
    if (shown) shown->transform().SetPosition(kOffScreen);
    PlayerPrefs::SetInt(key, 1);
    if (photo) photo->SetActive(true);
    // The count must be raised before the check below: the first shot saves 1 and the camera
    // stays, the second saves 2 and uses it up.
    PlayerPrefs::SetInt(SavedKeys::PhotoShotCount,
                        PlayerPrefs::GetInt(SavedKeys::PhotoShotCount) + 1);
    // Shoot cleared the selection before the wait; this also drops anything selected during it.
    ClearSelection();
    _shooting = false;
    CheckIsAllPhonoMaked();
}

void EP2InventoryController::CheckIsAllPhonoMaked() {
    // The test is for equality, so the camera is retired at a count of exactly 2.
    if (PlayerPrefs::GetInt(SavedKeys::PhotoShotCount) != kShotsForTheCamera) return;
    if (engine::GameObject* camera = Item(3)) camera->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::EP2Item3Picked, 2);
}

engine::Routine EP2InventoryController::FinishEP2() {
    co_await engine::WaitForSeconds(kExitSeconds);
    // The saved key has the same name as the routine, but it is written only after the exit delay.
    PlayerPrefs::SetInt(SavedKeys::FinishEP2, 1);
}

static const engine::Register<EP2InventoryController> kEP2InventoryController(
    "EP2InventoryController", [](engine::TypeBuilder<EP2InventoryController>& t) {
        t.Base<EpisodeInventory>();
        t.Method("Check1", &EP2InventoryController::Check1);
        t.Method("Check2", &EP2InventoryController::Check2);
        t.Method("Check3", &EP2InventoryController::Check3);
        t.Method("Check4", &EP2InventoryController::Check4);
        t.Method("Check5", &EP2InventoryController::Check5);
        t.Method("Check6", &EP2InventoryController::Check6);
        t.Method("Check7", &EP2InventoryController::Check7);
        t.Method("PhotosOff", &EP2InventoryController::PhotosOff);
        t.Method("CheckIsAllPhonoMaked", &EP2InventoryController::CheckIsAllPhonoMaked);
        // Routines are registered apart from plain methods; the names here are the ones Shoot and
        // UnlockExit pass to StartCoroutine.
        t.Routine("Print1IE", &EP2InventoryController::Print1IE);
        t.Routine("Print2IE", &EP2InventoryController::Print2IE);
        t.Routine("FinishEP2", &EP2InventoryController::FinishEP2);
    });

}  // namespace cellbreak::episodes
