// Episode 3's navigation and inventory: the graph as content, the numbers that load nothing, the
// doors that open by saved keys, the roof's last arrow, the bomb crafted in either order, the
// radio's parts, the exit door's three states, and saved values the game never writes.

#include <map>
#include <set>

#include "engine/core/Transform.h"
#include "game/episodes/EP3InventoryController.h"
#include "game/episodes/EP3MoveControll.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::episodes::EP3InventoryController;
using cellbreak::episodes::EP3MoveControll;
using episode_testing::EpisodeFixture;

// Helpers shared by this episode's tests. In the item keys used throughout, 0 means not owned, 1
// held and 2 used up.
class EpisodeThree : public EpisodeFixture {
protected:
    EP3InventoryController* Inventory() { return EP3InventoryController::instance(); }
    static engine::Vec3 Pos(const char* name) { return Obj(name)->transform().position(); }
    // Opens the panel and selects item `n`.
    void Select(int n) {
        // The first wait keeps this tap apart from whatever the test did just before; the second
        // lets the panel open before the item is pressed.
        Play("wait 0.5\ntap Inventory\nwait 0.5\ntap Item" + std::to_string(n));
        // A failed ASSERT leaves only this helper, so the test that called it still runs on and
        // may report further failures.
        ASSERT_EQ(Inventory()->Target.Get(), Obj(("Item" + std::to_string(n)).c_str()));
    }
};

// Collects what each view must contain from the game's own tables, adds the objects those tables
// do not cover, then loads every view once. An arrow or use added to the tables is therefore
// checked without touching this test.
TEST_F(EpisodeThree, EveryViewLoadsWithItsArrowsAndUseTargets) {
    std::map<std::string, std::set<std::string>> wanted;
    for (const auto& arrow : EP3MoveControll::EpisodeGraph().arrows)
        wanted[arrow.view].insert(arrow.object);
    for (const auto& use : EP3InventoryController::EpisodeConfig().uses)
        for (const auto& target : use.targets) wanted[use.view].insert(target);
    wanted["ExitDoorClosed"].insert({"Background1", "Background2", "DynamitItem", "Explosion"});
    wanted["Room1Door"].insert("Door");
    for (const auto& [number, scene] : EP3MoveControll::EpisodeGraph().scenes) {
        // The comic is reached from the roof but has no inventory, so the checks below would not
        // hold for it.
        if (scene == "Comics2") continue;
        wanted[scene];  // views without arrows of their own are loaded too
    }
    for (const auto& [view, objects] : wanted) {
        SCOPED_TRACE(view);
        log().Clear();
        Load(view);
        Frames(2);
        // Only errors about a document or a missing object count here, because those mean the
        // view's content is broken; other error lines are ignored.
        for (const auto& line : log().Lines())
            if (line.level == engine::LogLevel::Error &&
                (line.text.find(".json") != std::string::npos ||
                 line.text.find("has no object") != std::string::npos))
                ADD_FAILURE() << line.text;
        EXPECT_NE(engine::GameObject::Find("Inventory"), nullptr);
        EXPECT_NE(Get<EP3InventoryController>("Inventory"), nullptr);
        // Each view must record itself as the one to continue from.
        EXPECT_EQ(engine::PlayerPrefs::GetString("SavedScene"), view);
        for (const auto& object : objects) EXPECT_NE(Obj(object.c_str()), nullptr) << object;
    }
}

// Sets the number directly and calls the switch, without an arrow. Zero, negatives and unlisted
// numbers on both sides of 30 must leave the view alone.
TEST_F(EpisodeThree, NumbersWithoutASceneLoadNothing) {
    Load("Start3");
    auto* move = Get<EP3MoveControll>("Inventory");
    ASSERT_NE(move, nullptr);
    for (int number : {0, -1, -28, 29, 31, 32, 40}) {
        SCOPED_TRACE(number);
        move->currentLevel = number;
        move->LoadBySwitch();
        Frames(2);
        EXPECT_EQ(Scene(), "Start3");
    }
    // A listed number through the same two steps does load its view, which proves that the silence
    // above came from the numbers and not from a switch that never works.
    move->currentLevel = 30;
    move->LoadBySwitch();
    Frames(2);
    EXPECT_EQ(Scene(), "Roof1");
}

// Zero, 2 and -1 must all keep the door shut, so a test for "not zero" or "at least 1" in the game
// would fail here. The value 1 comes last because it is the one that leaves the view.
TEST_F(EpisodeThree, DoorsLeadOnOnlyOnceTheirKeyReadsOne) {
    struct Case {
        const char* view;
        const char* arrow;
        const char* key;
        const char* target;
    };
    const Case cases[] = {{"Hallway3", "HallwayEnter", "OpenLaba", "LabHallwayMiddle"},
                          {"Room1Door", "DoorItem", "EP3DoorOpen", "Room1"},
                          {"Lab3Door", "Lab3DoorEnter", "Lab3Door", "Lab3"},
                          {"ExitDoorClosed", "BombPlace", "ExitDoorState", "ExitStairs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        for (int wrong : {0, 2, -1}) {
            SetKey(c.key, wrong);
            // The view is loaded again for each value, so the door is judged as a player entering
            // with that save would find it.
            Load(c.view);
            Play(std::string("tap ") + c.arrow + "\nwait 0.3");
            EXPECT_EQ(Scene(), c.view) << c.key << " = " << wrong;
        }
        SetKey(c.key, 1);
        Load(c.view);
        Play(std::string("tap ") + c.arrow + "\nwait 0.3");
        EXPECT_EQ(Scene(), c.target);
    }
}

// The order matters: the finish is saved on the press itself, then the interstitial is shown, then
// the loading screen covers the view, and only then does the comic load. A player who quits during
// the interstitial has still finished the episode.
TEST_F(EpisodeThree, RoofsLastArrowFinishesAtOnceThenLoadsTheComicBehindTheLoadingScreen) {
    InstallFacade();
    Load("Roof2");
    Play("tap Roof2Enter");
    EXPECT_EQ(Key("Episode3IsFinish"), 1);  // before the interstitial has even been asked for
    Play("wait 0.2");
    ASSERT_EQ(fakeAds.interstitials.size(), 1u);
    EXPECT_EQ(Scene(), "Roof2");
    fakeAds.CloseInterstitial();
    // Looked up before another frame runs, since the loading screen has to be up as soon as the
    // interstitial closes.
    auto* loading = cellbreak::shell::LoadingScreenGlobalController::instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->loadingScreen && loading->loadingScreen->activeSelf());
    Frames(1);
    EXPECT_EQ(Scene(), "Comics2");
    // The inventory outlives the change of view, so its absence is checked one frame after the
    // comic has appeared.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Inventory"), nullptr);
}

// The ordinary case beside the roof: the view stays until the interstitial is closed, then changes
// within one frame.
TEST_F(EpisodeThree, EveryMoveShowsAnInterstitialFirst) {
    InstallFacade();
    Load("Start1");
    Play("tap Start1Next\nwait 0.3");
    EXPECT_EQ(Scene(), "Start1");
    ASSERT_EQ(fakeAds.interstitials.size(), 1u);
    fakeAds.CloseInterstitial();
    Frames(1);
    EXPECT_EQ(Scene(), "Start2");
}

// Items 5 and 8 make item 9. With the first selected, the tap on the second crafts instead of
// selecting, so both go from 1 to 2 and item 9 appears at the height of the first slot.
TEST_F(EpisodeThree, BombIsCraftedFromTimerAndDynamiteInEitherOrder) {
    for (auto [first, second] : {std::pair{5, 8}, std::pair{8, 5}}) {
        SCOPED_TRACE(first);
        SetKey("EP3Item5Picked", 1);
        SetKey("EP3Item8Picked", 1);
        SetKey("EP3Item9Picked", 0);
        Load("LabHallwayLeft");
        Select(first);
        Play("tap Item" + std::to_string(second));
        EXPECT_EQ(Key("EP3Item9Picked"), 1);
        EXPECT_EQ(Key("EP3Item5Picked"), 2);
        EXPECT_EQ(Key("EP3Item8Picked"), 2);
        EXPECT_FALSE(Active("Item5"));
        EXPECT_FALSE(Active("Item8"));
        EXPECT_TRUE(Active("Item9"));
        EXPECT_EQ(Pos("Item9").y, Pos("Item1SlotPos").y);
        EXPECT_FALSE(Inventory()->Target);  // the tap selected nothing
        EXPECT_FLOAT_EQ(Pos("CurrentItem").x, -100);
        EXPECT_EQ(Inventory()->ThisSource->clip, Inventory()->CraftClip);
        Inventory()->Target.Reset();
        // The inventory survives a view load, so without this the second order would start with
        // the one that has already crafted. The frame lets the destruction take effect.
        engine::GameObject::Destroy(&Inventory()->gameObject());
        Frames(1);
    }
}

// Holding one half of the bomb is not enough: the tap on item 6 moves the selection, and item 5
// stays held at 1.
TEST_F(EpisodeThree, ItemsThatMakeNoBombAreSimplySelected) {
    SetKey("EP3Item5Picked", 1);
    SetKey("EP3Item6Picked", 1);
    Load("Lab2");
    Select(5);
    Play("tap Item6");
    EXPECT_EQ(Inventory()->Target.Get(), Obj("Item6"));
    EXPECT_EQ(Key("EP3Item9Picked"), 0);
    EXPECT_EQ(Key("EP3Item5Picked"), 1);
}

// The three orders are chosen so that each part comes last once: 4, then 3, then 1. Whichever part
// completes the radio, its press must not open it.
TEST_F(EpisodeThree, RadioPartsFitInAnyOrderAndTheLastFitDoesNotOpenTheRadio) {
    const int orders[][3] = {{1, 3, 4}, {4, 1, 3}, {3, 4, 1}};
    const std::map<int, std::string> partOf = {
        {1, "HeadphonesItemPart"}, {3, "MicroItemPart"}, {4, "BatteryItemPart"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        // Puts all three parts back in the hand and takes them out of the radio before each order.
        for (int n : {1, 3, 4}) {
            SetKey(("EP3Item" + std::to_string(n) + "Picked").c_str(), 1);
            SetKey(partOf.at(n).c_str(), 0);
        }
        // Walked in, so the surviving inventory updates before the radio: the order in which a
        // press that fits the last part could also open the radio.
        Load("Start3");
        Play("tap TableItem\nwait 0.3\nexpect scene TableRadio");
        int fitted = 0;
        for (int n : order) {
            Select(n);
            // Only one frame passes before the checks, so a radio opened by the very press that
            // fitted the part would be caught.
            Play("tap TableRadioItem\nframes 1");
            ++fitted;
            EXPECT_EQ(Key(partOf.at(n).c_str()), 1);
            EXPECT_EQ(Key(("EP3Item" + std::to_string(n) + "Picked").c_str()), 2);
            EXPECT_FALSE(Active(("Item" + std::to_string(n)).c_str()));
            EXPECT_TRUE(Active(partOf.at(n).c_str()));
            EXPECT_FALSE(Inventory()->Target);
            // the press that fitted a part opened nothing, the last one included
            EXPECT_FALSE(Active("RadioItem")) << fitted << " parts";
        }
        // With all the parts in, a press of its own opens the radio.
        Play("wait 0.5\ntap TableRadioItem");
        EXPECT_TRUE(Active("RadioItem"));
        engine::GameObject::Destroy(&Inventory()->gameObject());
        Frames(1);
    }
}

// The axe works with a delay: half a second after the tap the sound is chosen but the key still
// reads 0, and after 1.1 seconds in all the key is 1, the axe is used up and the door has moved
// from 0.09 to -100. The walk back checks that the hallway follows the same key.
TEST_F(EpisodeThree, AxeBreaksTheDoorASecondLaterAndTheHallwayShowsIt) {
    SetKey("EP3Item2Picked", 1);
    Load("Room1Door");
    EXPECT_FLOAT_EQ(Pos("Door").x, 0.09f);
    Select(2);
    Play("tap Door\nwait 0.5");
    EXPECT_EQ(Key("EP3DoorOpen"), 0);
    EXPECT_EQ(Inventory()->ThisSource->clip, Inventory()->AxeClip);
    Play("wait 0.6\nframes 1");
    EXPECT_EQ(Key("EP3DoorOpen"), 1);
    EXPECT_EQ(Key("EP3Item2Picked"), 2);
    EXPECT_FLOAT_EQ(Pos("Door").x, -100);
    Play("tap DoorItem\nwait 0.3\ntap Room1Down\nwait 0.3\ntap Room1DoorDown\nwait 0.3");
    EXPECT_EQ(Scene(), "Hallway3");
    EXPECT_TRUE(Active("DoorOpen"));
}

// The handle is used on the object that is also the way in, so the press that starts the opening
// must not enter. After 1.1 seconds in all the key is 1, the open door shows and the hint is gone
// and marked as used.
TEST_F(EpisodeThree, HandleOpensTheThirdLaboratoryAndItsHintGoes) {
    SetKey("EP3Item7Picked", 1);
    Load("Lab3Door");
    EXPECT_TRUE(Active("HintButton9"));
    EXPECT_FALSE(Active("Lab3DoorOpenSprite"));
    Select(7);
    Play("tap Lab3DoorEnter\nwait 0.3");
    EXPECT_EQ(Scene(), "Lab3Door");  // still shut while the handle goes on
    EXPECT_EQ(Inventory()->ThisSource->clip, Inventory()->OpenWoodenDoorClip);
    Play("wait 0.8\nframes 2");
    EXPECT_EQ(Key("Lab3Door"), 1);
    EXPECT_EQ(Key("EP3Item7Picked"), 2);
    EXPECT_EQ(Key("HintUsed9"), 1);
    EXPECT_TRUE(Active("Lab3DoorOpenSprite"));
    EXPECT_FALSE(Active("HintButton9"));
}

// Follows two keys through the whole sequence. "DynamitItemState" goes from 0 to 1 when the bomb
// is placed and to 2 when it blows; "ExitDoorState" goes from 0 to 1 only at the blast. Objects
// are shown by position: the two backgrounds trade x 0 and x -100.
TEST_F(EpisodeThree, ExitDoorGoesFromClosedToBombPlacedToBlownWithNoWayBack) {
    SetKey("EP3Item9Picked", 1);
    SetKey("EP3Item6Picked", 1);
    Load("ExitDoorClosed");
    EXPECT_FLOAT_EQ(Pos("DynamitItem").x, -100);
    EXPECT_FLOAT_EQ(Pos("Background1").x, 0);
    EXPECT_FLOAT_EQ(Pos("Background2").x, -100);

    // the lighter before the bomb: nothing
    Select(6);
    Play("tap BombPlace\nwait 0.3");
    EXPECT_EQ(Key("ExitDoorState"), 0);
    // The lighter must survive the wrong use, as it is needed once the bomb is in place.
    EXPECT_EQ(Key("EP3Item6Picked"), 1);

    Select(9);
    Play("tap BombPlace\nframes 1");
    EXPECT_EQ(Key("DynamitItemState"), 1);
    EXPECT_EQ(Key("EP3Item9Picked"), 2);
    EXPECT_FALSE(Active("Item9"));
    // The bomb comes in from x -100 to its spot on the door, and placing it does not leave the
    // view.
    EXPECT_FLOAT_EQ(Pos("DynamitItem").x, -0.82f);
    EXPECT_FLOAT_EQ(Pos("DynamitItem").y, 1.16f);
    EXPECT_EQ(Scene(), "ExitDoorClosed");

    // the placed bomb lies on the door, which leads on once blown: the lighting press stays one
    Select(6);
    Play("tap DynamitItem\nwait 0.3");
    EXPECT_EQ(Key("ExitDoorState"), 1);
    EXPECT_EQ(Key("HintUsed10"), 1);
    EXPECT_EQ(Key("EP3Item6Picked"), 2);
    EXPECT_EQ(Inventory()->ThisSource->clip, Inventory()->BoomClip);
    EXPECT_EQ(Scene(), "ExitDoorClosed");
    EXPECT_FLOAT_EQ(Pos("Explosion").x, 0);
    EXPECT_TRUE(Active("Explosion"));
    EXPECT_FLOAT_EQ(Pos("Background1").x, -100);
    EXPECT_FLOAT_EQ(Pos("Background2").x, 0);
    EXPECT_FALSE(Active("ExitDoorCloseDown"));
    // the bomb went off with the door: none is left hanging in the doorway
    EXPECT_EQ(Key("DynamitItemState"), 2);
    EXPECT_FLOAT_EQ(Pos("DynamitItem").x, -100);

    // coming back (a continued game): still no way back, the door still open and bare, even
    // from a save that still has the bomb placed
    SetKey("DynamitItemState", 1);
    Load("ExitDoorClosed");
    Frames(1);
    EXPECT_FALSE(Active("ExitDoorCloseDown"));
    EXPECT_FLOAT_EQ(Pos("DynamitItem").x, -100);
    Play("tap BombPlace\nwait 0.3");
    EXPECT_EQ(Scene(), "ExitStairs");
}

TEST_F(EpisodeThree, APressThatUsesAnItemIsNoArrowTapEvenOnAnOpenWay) {
    // A bomb still carried at a blown door (a state only an old save can hold): the press on
    // "BombPlace" places it and does not also walk through, though the arrow's condition holds.
    SetKey("ExitDoorState", 1);
    SetKey("EP3Item9Picked", 1);
    Load("ExitDoorClosed");
    Select(9);
    Play("tap BombPlace\nwait 0.3");
    EXPECT_EQ(Key("DynamitItemState"), 1);
    EXPECT_EQ(Scene(), "ExitDoorClosed");
    // Nothing is selected any more after the first press, so the same spot now acts as the arrow.
    Play("tap BombPlace\nwait 0.3");
    EXPECT_EQ(Scene(), "ExitStairs");
}

// The positions tell which rules moved the object: here it waits at x 100 and opens at 0, 0, while
// the exit door's view uses x -100 and a spot at -0.82, 1.16. All three bomb states must give the
// same cabinet, and its dynamite can still be taken.
TEST_F(EpisodeThree, TheCabinetsDynamiteIsNotTheBombTheInventoryPlaces) {
    // "DynamitItem" is also the open cabinet of "Lab3Right": the exit door's rules stay out
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        SetKey("DynamitItemState", state);
        SetKey("DynamitStatus", 0);
        SetKey("EP3Item8Picked", 0);
        Load("Lab3Right");
        Frames(2);
        EXPECT_FLOAT_EQ(Pos("DynamitItem").x, 100);
        Play("tap Lab3RightItemUse\nframes 2");
        EXPECT_FLOAT_EQ(Pos("DynamitItem").x, 0);
        EXPECT_FLOAT_EQ(Pos("DynamitItem").y, 0);
        // Taking the dynamite finishes after about a second, hence the wait before the key is
        // read.
        Play("tap Dynamit\nwait 1.1");
        EXPECT_EQ(Key("EP3Item8Picked"), 1);
        EXPECT_TRUE(Active("Item8"));
    }
}

// Neither 5 nor -1 may pass for the 1 that places the bomb or opens the door. The lighter stays
// held, the odd value is kept as it was, and the way back remains, so such a save does not trap
// the player.
TEST_F(EpisodeThree, SavedValuesTheGameNeverWritesOpenNothing) {
    SetKey("DynamitItemState", 5);
    SetKey("ExitDoorState", -1);
    SetKey("EP3Item6Picked", 1);
    Load("ExitDoorClosed");
    Frames(2);
    EXPECT_FLOAT_EQ(Pos("DynamitItem").x, -100);  // as the view has it: no bomb to light
    EXPECT_FLOAT_EQ(Pos("Background1").x, 0);
    EXPECT_TRUE(Active("ExitDoorCloseDown"));
    Select(6);
    Play("tap BombPlace\nwait 0.3");
    EXPECT_EQ(Scene(), "ExitDoorClosed");
    EXPECT_EQ(Key("ExitDoorState"), -1);
    EXPECT_EQ(Key("EP3Item6Picked"), 1);
    Play("tap ExitDoorCloseDown\nwait 0.3");
    EXPECT_EQ(Scene(), "LabHallwayLeft");

    // The same rule for the wooden door: 7 is not zero, yet the door stays in place and the tap
    // leads nowhere.
    SetKey("EP3DoorOpen", 7);
    Load("Room1Door");
    EXPECT_FLOAT_EQ(Pos("Door").x, 0.09f);
    Play("tap DoorItem\nwait 0.3");
    EXPECT_EQ(Scene(), "Room1Door");
}

// Item 2 is selected when the microphone is taken. Once item 3 arrives, about a second later, the
// hand must be empty, so the next press in the view does not use item 2 by surprise.
TEST_F(EpisodeThree, GivingAnItemClearsTheSelection) {
    SetKey("EP3Item2Picked", 1);
    Load("Room1Left");
    Select(2);
    Play("tap Microphone\nwait 1.1");
    EXPECT_EQ(Key("EP3Item3Picked"), 1);
    EXPECT_TRUE(Active("Item3"));
    EXPECT_FALSE(Inventory()->Target);
    EXPECT_FLOAT_EQ(Pos("CurrentItem").x, -100);
}

}  // namespace
