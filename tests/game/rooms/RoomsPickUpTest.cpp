// Pick-up and reveal views of episode 1: the dart, the storeroom, the mattress, the vent.

#include "game/episodes/EP1InventoryController.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using episode_testing::EpisodeFixture;

class RoomsPickUp : public EpisodeFixture {};

TEST_F(RoomsPickUp, DartIsTakenOncePerVisitAndOnlyWhileItsItemIsNotFound) {
    Load("Toilet");
    Play("tap Dart\ntap Dart\nwait 1.1");
    EXPECT_EQ(Key("DartPicked"), 1);
    EXPECT_EQ(Key("Item1Picked"), 1);
    EXPECT_FALSE(Active("Dart"));
    EXPECT_TRUE(Obj("Item1")->activeSelf());

    // the dart shows (its flag is clear) but its item is already known: it cannot be taken
    SetKey("DartPicked", 0);
    // With the item at 2 the tap must do nothing: a pick would set the key back to 1 and hide the
    // dart.
    SetKey("Item1Picked", 2);
    Load("Toilet");
    EXPECT_TRUE(Active("Dart"));
    Play("tap Dart\nwait 1.1");
    EXPECT_EQ(Key("Item1Picked"), 2);
    EXPECT_TRUE(Active("Dart"));
}

TEST_F(RoomsPickUp, LeavingDuringThePickSecondLeavesTheItemInTheView) {
    Load("Composition");
    Play("tap Screwdriver\nwait 0.3\ntap CompositionDown\nwait 1.5");
    EXPECT_EQ(Scene(), "CompositionDoor");
    EXPECT_EQ(Key("Item3Picked"), 0);
    EXPECT_EQ(Key("ScrewdriverPicked"), 0);
    Play("tap CompositionDoorItem\nwait 0.2\nexpect active Screwdriver true");
}

TEST_F(RoomsPickUp, StoreroomGivesBothItemsToTheirSlots) {
    Load("Composition");
    // Both picks run at the same time. The stepladder is tapped first, yet the screwdriver, Item3,
    // ends in the first slot.
    Play("tap Stepladder\ntap Screwdriver\nwait 1.1");
    EXPECT_EQ(Key("Item4Picked"), 1);
    EXPECT_EQ(Key("Item3Picked"), 1);
    EXPECT_EQ(Key("Slot1"), 1);
    EXPECT_EQ(Obj("Item3")->transform().position(), Obj("Item1SlotPos")->transform().position());
    EXPECT_EQ(Obj("Item4")->transform().position(), Obj("Item2SlotPos")->transform().position());
}

TEST_F(RoomsPickUp, MattressOpensFirstThenGivesTheKnifeOnce) {
    Load("BadScene");
    Play("try tap Knife");  // not there yet
    EXPECT_FALSE(Active("Knife"));
    Play(
        "tap BadUse\nexpect int BadUsed 1\nframes 1\nexpect active Knife true\nexpect active "
        "Background2 false\n"
        "tap Knife\ntap Knife\nwait 1.1");
    // BadUsed is 1 once the mattress is open and 2 once the knife is taken; at 2 neither can be
    // used again.
    EXPECT_EQ(Key("BadUsed"), 2);
    EXPECT_EQ(Key("Item2Picked"), 1);
    Load("BadScene");
    EXPECT_FALSE(Active("Knife"));
    EXPECT_FALSE(Active("BadUse"));
    EXPECT_TRUE(Active("Background1"));
}

TEST_F(RoomsPickUp, VentOpensAfterTheFourthScrewInAnyOrder) {
    SetKey("Hands", 1);
    SetKey("Item3Picked", 1);
    Load("EscapeRoomVentilation");
    // The screwdriver has to be chosen in the inventory before the screws yield. Three of them,
    // out of order, must not open the vent.
    Play("tap Inventory\nwait 0.5\ntap Item3\ntap Skrew3Item\ntap Skrew1Item\ntap Skrew4Item");
    EXPECT_FALSE(Active("Ventilation"));
    EXPECT_EQ(Key("Ep1Finish"), 0);
    Play("tap Skrew2Item");
    EXPECT_EQ(Key("Ep1Finish"), 1);
    EXPECT_EQ(Key("Item3Picked"), 2);
    EXPECT_TRUE(Active("Ventilation"));
    EXPECT_FALSE(Obj("Item3")->activeSelf());
    for (const char* s : {"Skrew1", "Skrew2", "Skrew3", "Skrew4"}) EXPECT_FALSE(Active(s)) << s;
    Play("tap Ventilation");
    // The fourth screw sets Ep1Finish, but the episode counts as finished only after the tap on
    // the open vent.
    EXPECT_EQ(Key("Episode1IsFinish"), 1);
    EXPECT_TRUE(log().Contains("Win"));
}

TEST_F(RoomsPickUp, ScrewsWithoutTheScrewdriverStayIn) {
    SetKey("Hands", 1);
    // Item3Picked is not set here, so there is no screwdriver to choose.
    Load("EscapeRoomVentilation");
    Play("tap Skrew1Item");
    EXPECT_EQ(Key("Skrew1"), 0);
    EXPECT_TRUE(Active("Skrew1"));
}

}  // namespace
