// Episode 2's inventory and navigation: crafting, the camera's two photos, the selection after a
// use, the shared slots after Continue, the arrows that wait for a puzzle, the interstitial on
// every move, and saved keys with unexpected values.

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "game/episodes/EP2InventoryController.h"
#include "game/episodes/EP2MoveControll.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::episodes::EP2InventoryController;
using cellbreak::episodes::EP2MoveControll;
using episode_testing::EpisodeFixture;

// Helpers shared by the inventory tests. The inventory is fetched anew through instance() on each
// call, so a test does not hold on to a pointer across a view load.
class Episode2Inventory : public EpisodeFixture {
protected:
    EP2InventoryController* Inventory() { return EP2InventoryController::instance(); }
    engine::Vec3 Pos(const char* name) { return Obj(name)->transform().position(); }
    // An empty selection shows in two places that must agree: Target holds nothing and the
    // "CurrentItem" picture is parked far to the left. The position is compared with -50 instead
    // of an exact number because it moves with the panel.
    void ExpectNothingSelected() {
        EXPECT_FALSE(Inventory()->Target);
        EXPECT_LT(Pos("CurrentItem").x, -50);  // off-screen, wherever the panel has slid
    }
};

// Each order starts with both ingredients held (1) and the result not yet owned (0). The first tap
// selects, the second combines: the ingredients' keys go to 2, which hides them, and the key of
// "Item7" goes to 1.
TEST_F(Episode2Inventory, PlasterAndWaterMakeTheFingerInEitherOrder) {
    const char* orders[][2] = {{"Item4", "Item2"}, {"Item2", "Item4"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        SetKey("EP2Item2Picked", 1);
        SetKey("EP2Item4Picked", 1);
        SetKey("EP2Item7Picked", 0);
        // Passing through the menu makes the second order enter the view from outside the episode,
        // with the keys just set, instead of carrying on where the first order ended.
        Load("MenuStart");
        Load("HallTable");
        log().Clear();
        // The half-second wait lets the panel slide open before its items are tapped.
        Play(std::string("tap Inventory\nwait 0.5\ntap ") + order[0] + "\ntap " + order[1]);
        EXPECT_EQ(Key("EP2Item7Picked"), 1);
        EXPECT_EQ(Key("EP2Item2Picked"), 2);
        EXPECT_EQ(Key("EP2Item4Picked"), 2);
        EXPECT_TRUE(Active("Item7"));
        EXPECT_FALSE(Active("Item2"));
        EXPECT_FALSE(Active("Item4"));
        // The result lands on the first slot, although neither ingredient bears that slot's
        // number.
        EXPECT_EQ(Pos("Item7"), Pos("Item1SlotPos"));
        EXPECT_EQ(Inventory()->ThisSource->clip, Inventory()->CraftClip);
        ExpectNothingSelected();
    }
}

// The counterpart of the crafting test: both items are held but make no pair, so the second tap
// moves the selection to "Item2" and no crafted item appears.
TEST_F(Episode2Inventory, ItemsThatDoNotCombineJustChangeTheSelection) {
    SetKey("EP2Item2Picked", 1);
    SetKey("EP2Item3Picked", 1);
    Load("HallTable");
    Play("tap Inventory\nwait 0.5\ntap Item3\ntap Item2");
    EXPECT_EQ(Inventory()->Target.Get(), Obj("Item2"));
    EXPECT_EQ(Key("EP2Item7Picked"), 0);
}

// A photo takes about a second. The press empties the hand and brings the picture to x 0 at once,
// and after the wait of 1.1 the picture is back at -100 and the keys are written. The camera's own
// key stays 1 after the first photo and becomes 2 after the second.
TEST_F(Episode2Inventory, OneTapOnePhotoAndTheSecondPhotoUsesTheCameraUp) {
    SetKey("EP2Item3Picked", 1);
    Load("Print1");
    // a quick double tap takes one photo: the camera leaves the hand at the first
    Play("tap Inventory\nwait 0.5\ntap Item3\ntap MakeShot2\nframes 2\ntap MakeShot2");
    // Checked before the wait, because the hand must be empty while the photo is still showing;
    // that is what makes the second tap, two frames later, count for nothing.
    ExpectNothingSelected();
    EXPECT_FLOAT_EQ(Pos("Photo1Image").x, 0);
    Play("wait 1.1");
    EXPECT_EQ(Key("Photo1"), 1);
    EXPECT_EQ(Key("PhotoShotCount"), 1);
    EXPECT_TRUE(Active("Photo1"));
    EXPECT_TRUE(Active("Item3"));
    EXPECT_EQ(Key("EP2Item3Picked"), 1);
    EXPECT_FLOAT_EQ(Pos("Photo1Image").x, -100);
    // the same print again: nothing
    Play("tap Item3\ntap MakeShot2\nwait 1.1");
    EXPECT_EQ(Key("PhotoShotCount"), 1);
    // The press beside the items closes the panel first, so that the arrows of the view can be
    // tapped on the way to the other print.
    Play("tap-at 300 360\nwait 0.5\ntap Print1Down\nwait 0.3\ntap Print2\nwait 0.3");
    ASSERT_EQ(Scene(), "Print2");
    Play("tap Inventory\nwait 0.5\ntap Item3\ntap MakeShot2\nwait 1.1");
    EXPECT_EQ(Key("Photo2"), 1);
    EXPECT_EQ(Key("PhotoShotCount"), 2);
    EXPECT_EQ(Key("EP2Item3Picked"), 2);
    EXPECT_FALSE(Active("Item3"));
    EXPECT_TRUE(Active("Photo1"));
    EXPECT_TRUE(Active("Photo2"));
}

// Only the value 1 shows a photo: "Photo1" at 1 is visible, while "Photo2" at 2 stays hidden
// although it is not zero.
TEST_F(Episode2Inventory, PhotosEnlargeAndShrinkAndLiveAsLongAsTheEpisode) {
    SetKey("Photo1", 1);
    SetKey("Photo2", 2);
    Load("PrintRoom");
    EXPECT_TRUE(Active("Photo1"));
    EXPECT_FALSE(Active("Photo2"));
    auto* anim = Get<engine::Animator>("Photo1");
    Play("tap Photo1\nwait 0.3");
    EXPECT_TRUE(anim->GetBool("play"));
    // the enlarged photo covers the printout behind it: the press only shrinks it
    Play("tap Photo1\nwait 0.3");
    EXPECT_FALSE(anim->GetBool("play"));
    EXPECT_EQ(Scene(), "PrintRoom");
    // Two presses must give two handled mouse-downs. If the printout behind the photo had also
    // received the second press, the count would be higher and the view would have changed.
    EXPECT_EQ(log().Count("OnMouseDown"), 2);
    // The pointer is kept to compare identity: finding some holder after the move is not enough,
    // it has to be the same object.
    engine::GameObject* holder = engine::GameObject::Find("Photos");
    Play("tap PrintRoomDown\nwait 0.3");
    EXPECT_EQ(engine::GameObject::Find("Photos"), holder);  // one holder across the views
    Load("LevelSelect");
    // The holder is looked for a frame after leaving the episode, when it must be gone.
    Frames(1);
    EXPECT_EQ(Obj("Photos"), nullptr);
}

// Slots are shared between items, so each case holds three items and names the slot expected for
// each. In the second case "Item7" and "Item1" both belong on "Item1SlotPos", and each is placed
// there without regard to the other.
TEST_F(Episode2Inventory, ContinuePutsEveryHeldItemOnItsOwnSlot) {
    struct Case {
        const char* keys[3];
        const char* items[3];
        const char* slots[3];
    };
    const Case cases[] = {
        {{"EP2Item5Picked", "EP2Item6Picked", "EP2Item3Picked"},
         {"Item5", "Item6", "Item3"},
         {"Item1SlotPos", "Item2SlotPos", "Item3SlotPos"}},
        {{"EP2Item7Picked", "EP2Item4Picked", "EP2Item1Picked"},
         {"Item7", "Item4", "Item1"},
         {"Item1SlotPos", "Item4SlotPos", "Item1SlotPos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items[0]);
        // The menu is loaded before the keys are written, so the items are laid out by entering
        // the view with those keys, as Continue would do it, and not by picking them up.
        Load("MenuStart");
        for (const char* key : c.keys) SetKey(key, 1);
        Load("SecretaryRoom");
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Active(c.items[i])) << c.items[i];
            EXPECT_EQ(Pos(c.items[i]), Pos(c.slots[i])) << c.items[i];
        }
        // Cleared so that the items of one case are not still held in the next.
        for (const char* key : c.keys) SetKey(key, 0);
    }
}

// Two frames after the closing press the panel counts as closed while its items can still be
// picked. A tap on the inventory in that short time must open it again and not be swallowed.
TEST_F(Episode2Inventory, PanelReopensWhileItsItemsStillTakeTapsAndSitsUnderTheView) {
    Load("ToiletVent");
    EXPECT_EQ(Get<engine::SpriteRenderer>("Inventory")->sortingOrder, 8);
    Play("tap Inventory\nwait 0.5\ntap-at 300 360\nframes 2");
    EXPECT_FALSE(Inventory()->inventoryOpen);
    EXPECT_TRUE(Inventory()->canPickItem);
    Play("tap Inventory");
    EXPECT_TRUE(Inventory()->inventoryOpen);
}

// The values 7, -1 and 5 lie outside the 0, 1 and 2 used elsewhere. They must not be read as
// "held" or "solved", and they must not be overwritten either, so each key is read back after the
// presses that could have acted on it.
TEST_F(Episode2Inventory, UnexpectedSavedValuesChangeNothing) {
    SetKey("Photo1", 7);
    SetKey("EP2Item3Picked", -1);
    SetKey("HallwayElectricShieldNight", 5);
    Load("Print1");
    EXPECT_FALSE(Active("Photo1"));  // as the holder has it
    EXPECT_FALSE(Active("Item3"));
    Play("tap Inventory\nwait 0.5\ntap-at 1240 360\ntap MakeShot2\nwait 1.1");
    EXPECT_EQ(Key("Photo1"), 7);
    EXPECT_EQ(Key("EP2Item3Picked"), -1);
    EXPECT_EQ(Key("PhotoShotCount"), 0);
    Load("HallwayElectricShieldNight");
    Frames(2);
    EXPECT_EQ(Key("HallwayElectricShieldNight"), 5);
    EXPECT_FALSE(Active("ShieldMoveLeft"));
}

class Episode2Navigation : public EpisodeFixture {};

// With the facade installed a tap on an arrow only asks for an interstitial. The old view stays
// until the interstitial is closed, and the target is there one frame later. The expected size of
// 1 holds in every pass, so a closed interstitial must no longer be counted.
TEST_F(Episode2Navigation, EveryMoveWaitsForTheInterstitial) {
    InstallFacade();
    struct Case {
        const char* view;
        const char* arrow;
        const char* target;
    };
    const Case cases[] = {{"ToiletVent", "ToiletVentRight", "ToiletAmbry"},
                          {"ToiletExit", "ToiletExit", "HallwayElectricShieldNight"},
                          {"Hallway_Secur_Secretary", "HallDoor", "HallDoor"},
                          {"PrintRoom", "Print2", "Print2"},
                          {"ConsulSafe", "ConsulSafeLeft", "ConsulRoom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        Load(c.view);
        Play(std::string("tap ") + c.arrow + "\nwait 0.5");
        ASSERT_EQ(fakeAds.interstitials.size(), 1u);
        EXPECT_EQ(Scene(), c.view);
        fakeAds.CloseInterstitial();
        Frames(1);
        EXPECT_EQ(Scene(), c.target);
    }
}

// Each door is tried twice in the same view: with its key at 0 the view must stay, with 1 the door
// must lead on. No facade is installed, so the move follows without an interstitial to close.
TEST_F(Episode2Navigation, DoorsWaitForTheirPuzzles) {
    struct Case {
        const char* view;
        const char* door;
        const char* key;
        const char* target;
    };
    const Case cases[] = {
        {"Hallway_Secur_Secretary", "SecretaryDoor", "SecretaryRoom", "SecretaryRoom"},
        {"SecurDoor", "SecurDoorItem", "SecurDoor", "SecurRoom"},
        {"SecretaryRoom", "ConsulDoor", "ConsulDoor", "ConsulRoom"},
        {"HallwayElectricShieldNight", "ShieldMoveRight", "HallwayElectricShieldNight",
         "Hallway_Ambry_Hall"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        SetKey(c.key, 0);
        Load(c.view);
        Play(std::string("try tap ") + c.door + "\nwait 0.3");
        EXPECT_EQ(Scene(), c.view);
        SetKey(c.key, 1);
        // Loaded again after the key changes, so the door is judged as on entering the view with
        // the puzzle already solved.
        Load(c.view);
        Frames(1);
        Play(std::string("tap ") + c.door + "\nwait 0.3");
        EXPECT_EQ(Scene(), c.target);
        SetKey(c.key, 0);
    }
}

// A door reaching under an arrow (a wide screen shows less of the view's height): a press on the
// arrow goes the arrow's way, and only once; the door beside it still opens its own way.
TEST_F(Episode2Navigation, APressOnAnArrowOverADoorMakesOneMoveTheArrowsWay) {
    InstallFacade();
    SetKey("SecurDoor", 1);
    Load("SecurDoor");
    Frames(1);
    engine::Vec3 arrow = Obj("SecurDoorDown")->transform().position();
    // Puts the door exactly under the arrow, so that a single press hits both and the test does
    // not depend on the shape of the screen.
    Obj("SecurDoorItem")->transform().SetPosition({arrow.x, arrow.y, 0});
    log().Clear();
    Play("tap SecurDoorDown\nwait 0.5");
    // The line is already logged while the interstitial is open, so this counts the moves asked
    // for, not those finished. A door that reacted as well would make it 2.
    EXPECT_EQ(log().Count("Loading scene:"), 1);
    ASSERT_EQ(fakeAds.interstitials.size(), 1u);
    fakeAds.CloseInterstitial();
    Frames(1);
    EXPECT_EQ(Scene(), "Hallway_Ambry_Hall");

    // A fresh load puts the door back in its own place, away from the arrow, for the second half.
    Load("SecurDoor");
    Frames(1);
    Play("tap SecurDoorItem\nwait 0.5");
    ASSERT_EQ(fakeAds.interstitials.size(), 1u);
    fakeAds.CloseInterstitial();
    Frames(1);
    EXPECT_EQ(Scene(), "SecurRoom");
}

// The arrow is hidden by moving it, not by switching it off: x goes from 0 to -100 when "Item1"
// opens the close-up and back to 0 on "Exit", with y staying at -4. The last tap shows that the
// returned arrow works again.
TEST_F(Episode2Navigation, ShieldCloseUpHidesTheWayBackAndTheConsulsOfficeMarksItsHint) {
    SetKey("EP2Item1Picked", 1);
    Load("HallwayElectricShieldNight");
    Play(
        "expect pos ShieldMoveDown 0 -4 0\ntap Inventory\nwait 0.5\ntap Item1\ntap Shield\nframes "
        "1");
    Play(
        "expect pos ShieldMoveDown -100 -4 0\ntap Exit\nframes 1\nexpect pos ShieldMoveDown 0 -4 "
        "0");
    Play("tap ShieldMoveDown\nwait 0.3");
    EXPECT_EQ(Scene(), "ToiletExit");
    Load("ConsulRoom");
    Frames(1);
    // Entering the view is enough to mark this hint as used; nothing is tapped.
    EXPECT_EQ(Key("HintUsed7"), 1);
}

// Continue from the menu into any view of the episode: it opens whole, with its inventory.
TEST_F(Episode2Navigation, ContinueOpensEveryViewOfTheEpisode) {
    // The list comes from the inventory's own table, so a view added there is tested here without
    // a change to this test.
    for (const std::string& view : EP2InventoryController::EpisodeViews()) {
        SCOPED_TRACE(view);
        engine::PlayerPrefs::SetString("SavedScene", view);
        SetKey("ContinuedButtons", 1);
        Load("MenuStart");
        log().Clear();
        // The rate window need not be up every time, hence the "try"; the later wait leaves time
        // for the saved view to load.
        Play("wait 0.5\ntry tap NoRateWindow\ntap continueGo\nwait 1.5");
        EXPECT_EQ(Scene(), view);
        // Error lines that mention the remote priority file, web requests or ads are passed over;
        // any other error logged since the menu came up fails the test with its own text.
        for (const auto& line : log().Lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find("RemotePriority") == std::string::npos &&
                line.text.find("WebRequest") == std::string::npos &&
                line.text.find("Ads") == std::string::npos)
                ADD_FAILURE() << line.text;
        // Whichever view is opened first has to bring both the inventory and the photo holder,
        // since no earlier view has created them.
        EXPECT_NE(EP2InventoryController::instance(), nullptr);
        EXPECT_NE(Obj("Photos"), nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetString("SavedScene"), view);
    }
}

// Arrows come from the game's graph and the remaining targets from the table below. The set drops
// pairs named twice and sorts by view, so the objects of one view stand together and each view is
// loaded once.
TEST_F(Episode2Navigation, EveryArrowAndUseTargetIsInItsView) {
    std::set<std::pair<std::string, std::string>> wanted;
    for (const auto& arrow : EP2MoveControll::EpisodeGraph().arrows)
        wanted.insert({arrow.view, arrow.object});
    const std::pair<const char*, const char*> more[] = {
        {"HallwayElectricShieldNight", "Shield"},
        {"Print1", "MakeShot2"},
        {"Print2", "MakeShot2"},
        {"SecurDoor", "ScanItem"},
        {"ExitRoom", "LockItem"},
        {"HallDoor", "CalUse"},
        {"HallDoor", "HallDoorUse"},
        {"HallwayElectricShieldNight", "HintButton3"},
        {"Ambry", "HintButton4"},
        {"HallDoor", "HintButton5"},
        {"SecurDoor", "HintButton6"},
        {"SecretaryRoom", "HintButton7"}};
    for (const auto& [view, object] : more) wanted.insert({view, object});
    std::string loaded;
    for (const auto& [view, object] : wanted) {
        if (view != loaded) {
            Load(view);
            loaded = view;
        }
        EXPECT_NE(Obj(object.c_str()), nullptr) << object << " in " << view;
    }
}

}  // namespace
