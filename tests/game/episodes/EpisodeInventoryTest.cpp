// Episode 1's inventory: the panel's timing, selection and use rules, what a view shows when it
// is entered from the saved keys, and the inventory's life across the episode.

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "game/episodes/EP1InventoryController.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::episodes::EP1InventoryController;
using episode_testing::EpisodeFixture;

// Drives the episode 1 inventory through saved keys, view loads and scripted taps, then reads the
// result from the controller, the scene objects and the keys. An item's key is 1 while it is held
// in the panel and 2 once it has been used. Keys are written before Load, since the inventory
// builds its panel from them on entry. The controller is reached through its singleton, which
// lasts from view to view and is gone once a scene outside the episode is loaded.
class EpisodesInventory : public EpisodeFixture {
protected:
    // Null while no episode view is loaded, so it is fetched again after each load instead of
    // being kept.
    EP1InventoryController* Inventory() { return EP1InventoryController::instance(); }
};

// The panel counts as open at once but its items wait: the tap 0.2 s after opening selects
// nothing, and the same tap at about 0.4 s selects Item2.
TEST_F(EpisodesInventory, ItemsTakeTapsOnlyOnceThePanelHasSettled) {
    SetKey("Item2Picked", 1);
    Load("PrisonLock");
    Play("tap Inventory\nwait 0.2\ntap Item2");
    EXPECT_TRUE(Inventory()->inventoryOpen);
    EXPECT_FALSE(Inventory()->Target);
    EXPECT_FALSE(Active("CurrentItem"));
    Play("wait 0.2\ntap Item2");
    EXPECT_EQ(Inventory()->Target.Get(), Obj("Item2"));
    EXPECT_TRUE(Active("CurrentItem"));
}

TEST_F(EpisodesInventory, ClosingKeepsTheSelectionForATargetInTheView) {
    SetKey("Item2Picked", 1);
    Load("BadScene");
    // The press at 640 100 lands beside the items and closes the panel. The half second after it
    // lets the slide finish before the closed state is checked.
    Play("tap Inventory\nwait 0.5\ntap Item2\ntap-at 640 100\nwait 0.5");
    EXPECT_FALSE(Inventory()->inventoryOpen);
    EXPECT_FALSE(Inventory()->canPickItem);
    EXPECT_FALSE(Active("CloseField"));
    EXPECT_EQ(Inventory()->Target.Get(), Obj("Item2"));
    EXPECT_TRUE(Active("CurrentItem"));
    // The selection made in the closed panel is used up here: Hands becomes 1, the item's key goes
    // from 1 to 2 and the picture of the current item goes away.
    Play("tap Hands");
    EXPECT_EQ(Key("Hands"), 1);
    EXPECT_EQ(Key("Item2Picked"), 2);
    EXPECT_FALSE(Active("CurrentItem"));
}

// Both items are held from the start, so the only thing that differs between the two attempts on
// LockItem is the Hands key, 0 in the first and 1 in the second.
TEST_F(EpisodesInventory, DartDoesNothingOnTheLockWhileTheHandsAreTied) {
    SetKey("Item1Picked", 1);
    SetKey("Item2Picked", 1);
    Load("GratingLock");
    Play("tap Inventory\nwait 0.5\ntap Item1\ntap LockItem\nwait 0.5");
    EXPECT_FALSE(Active("Lock"));
    // the knife first, then the dart works
    Play(
        "tap Inventory\nwait 0.5\ntap Item2\ntap Hands\nexpect int Hands 1\n"
        "wait 0.5\ntap Inventory\nwait 0.5\ntap Item1\ntap LockItem");
    EXPECT_TRUE(Active("Lock"));
}

// A refused use must leave both sides as they were: the target's key stays 0, and the item keeps
// its 1 and its place in the panel.
TEST_F(EpisodesInventory, AnItemOnTheWrongTargetDoesNothing) {
    SetKey("Item3Picked", 1);
    Load("PrisonLock");
    Play("tap Inventory\nwait 0.5\ntap Item3\ntap Hands");
    EXPECT_EQ(Key("Hands"), 0);
    EXPECT_EQ(Key("Item3Picked"), 1);
    EXPECT_TRUE(Obj("Item3")->activeSelf());
}

// Continue into a view: everything is rebuilt from the keys.
TEST_F(EpisodesInventory, ContinueRestoresItemsPanelAndPictures) {
    // Item3Picked is the only item key at 1; the other three are at 2, so the panel must hold
    // Item3 alone. Skrew2 is set without Skrew1, which is why the rows below expect one screw gone
    // and the other still there.
    const char* keys[][2] = {{"Hands", "1"},
                             {"Item1Picked", "2"},
                             {"Item2Picked", "2"},
                             {"Item3Picked", "1"},
                             {"Item4Picked", "2"},
                             {"GratingLock", "1"},
                             {"BadUsed", "2"},
                             {"DartPicked", "1"},
                             {"Code", "1"},
                             {"ScrewdriverPicked", "1"},
                             {"StepladderPicked", "1"},
                             {"Skrew2", "1"},
                             {"HintUsed1", "1"},
                             {"HintUsed2", "1"}};
    // The table holds its values as text so that name and value fit one array; they become
    // integers here, before any view is loaded.
    for (auto& k : keys) SetKey(k[0], std::stoi(k[1]));
    struct Expect {
        const char* view;
        const char* object;
        bool active;
    };
    const Expect expects[] = {
        {"PrisonLock", "DoorSprite", true},
        {"GratingLock", "GratingUnlock", true},
        {"GratingLock", "HintButton1", false},
        {"BadScene", "Background2", false},
        {"BadScene", "Knife", false},
        {"BadScene", "BadUse", false},
        {"Toilet", "Dart", false},
        {"Composition", "Screwdriver", false},
        {"Composition", "Stepladder", false},
        {"HallwaySecureLock", "NextScene", true},
        {"HallwaySecureLock", "Background2", true},
        {"HallwaySecureLock", "HintButton2", false},
        {"EscapeRoomVentilation", "Skrew1", true},
        {"EscapeRoomVentilation", "Skrew2", false},
        {"EscapeRoomVentilation", "Ventilation", false},
    };
    // A view with several rows is loaded again for each, so the panel checks below also cover
    // entering a view from itself.
    for (const Expect& e : expects) {
        SCOPED_TRACE(std::string(e.view) + " " + e.object);
        Load(e.view);
        EXPECT_EQ(Active(e.object), e.active);
        // the panel: the screwdriver on the first slot, nothing else
        EXPECT_TRUE(Obj("Item3")->activeSelf());
        EXPECT_FALSE(Obj("Item1")->activeSelf());
        EXPECT_FALSE(Obj("Item2")->activeSelf());
        EXPECT_FALSE(Obj("Item4")->activeSelf());
        // Slots are filled by what is held and not by item number: with Item1 and Item2 used up,
        // Item3 stands in the first slot.
        EXPECT_EQ(Obj("Item3")->transform().position(),
                  Obj("Item1SlotPos")->transform().position());
        // With Hands at 1 the target is parked at x -100 instead of being judged by its active
        // state, so its position is what tells.
        EXPECT_EQ(Obj("Hands")->transform().position(), engine::Vec3(-100, 0, 0));
    }
    Load("EscapeRoom");
    // Item4Picked is 2, meaning the stepladder already stands in this view, and that shows as full
    // alpha on its sprite.
    EXPECT_EQ(Get<engine::SpriteRenderer>("StepladderItem")->color.a, 1.0f);
}

TEST_F(EpisodesInventory, LeavingTheEpisodeEndsTheInventoryAndReentryRebuildsIt) {
    SetKey("Item2Picked", 1);
    Load("PrisonLock");
    // Kept only to compare addresses later; the object ends with the load of Boot, so the pointer
    // must not be followed after that.
    engine::GameObject* first = Obj("Inventory");
    ASSERT_NE(Inventory(), nullptr);
    Load("Boot");
    EXPECT_EQ(Inventory(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Inventory"), nullptr);
    // The keys change while no inventory exists, so the panel seen in Hallway can come only from
    // the keys and not from the earlier object.
    SetKey("Item2Picked", 2);
    SetKey("Item3Picked", 1);
    Load("Hallway");
    ASSERT_NE(Inventory(), nullptr);
    EXPECT_NE(Obj("Inventory"), first);
    EXPECT_FALSE(Obj("Item2")->activeSelf());
    EXPECT_TRUE(Obj("Item3")->activeSelf());
    EXPECT_EQ(Key("NotFirstLaunch"), 1);
}

TEST_F(EpisodesInventory, OneInventoryLivesAcrossTheViews) {
    Load("PrisonLock");
    engine::GameObject* first = Obj("Inventory");
    Play("tap ToiletButton\nwait 0.2\nexpect scene Toilet");
    int inventories = 0;
    // Obj gives back a single match, so a second inventory shows only by walking the whole object
    // list. Objects already marked destroyed may still be listed and are passed over.
    for (auto& o : rt().engine().objects())
        if (!o->IsDestroyed() && o->name() == "Inventory") ++inventories;
    EXPECT_EQ(inventories, 1);
    EXPECT_EQ(Obj("Inventory"), first);
}

TEST_F(EpisodesInventory, PanelSitsAtTheRightEdgeAndFollowsTheWindow) {
    Load("Hallway");
    // At the anchor near the right edge (less the slide when open), pulled in just enough to
    // be wholly on the screen.
    auto edgeX = [this](float slide = 0) {
        engine::Camera* cam = engine::Camera::main();
        float half = Obj("Inventory")->GetComponent<engine::SpriteRenderer>()->bounds().size().x / 2;
        // The smaller x wins. With no slide the two are equal when half the panel is 2.3% of the
        // view's width (1 - 0.977); a wider panel is held by the second term, a narrower one by
        // the anchor.
        return std::min(cam->ViewportToWorldPoint({0.977f, 0.5f, 10}).x - slide,
                        cam->ViewportToWorldPoint({1, 0.5f, 10}).x - half);
    };
    EXPECT_NEAR(Obj("Inventory")->transform().position().x, edgeX(), 1e-3);
    // The new size has another aspect ratio, so the camera's edge moves; the panel gets one frame
    // to follow it, and edgeX asks the camera afresh on each call.
    engine::Screen::SetSize(1024, 768);
    Frames(1);
    EXPECT_NEAR(Obj("Inventory")->transform().position().x, edgeX(), 1e-3);
    Play("tap Inventory\nwait 0.5");
    // Opening slides the anchor 0.4 world units to the left, and the half second before lets that
    // movement end.
    EXPECT_NEAR(Obj("Inventory")->transform().position().x, edgeX(0.4f), 1e-3);
}

}  // namespace
