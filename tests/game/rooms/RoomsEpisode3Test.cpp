// The views of episode 3: its seven pick-up views, the cabinet with the dynamite, and the table
// radio (parts, close-up, the three tuning lines, the call for help, leaving mid-tuning), and a
// view that lacks one of its objects.

#include "engine/core/Transform.h"
#include "game/episodes/EP3InventoryController.h"
#include "game/rooms/TableRadioControll.h"
#include "game/rooms/ViewObjects.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::rooms::TableRadioControll;
using episode_testing::EpisodeFixture;

// Drives the episode 3 views with scripted touches and then checks the saved keys, the active
// objects and the positions of the radio lines. Most tests write the keys a view depends on, load
// the view, play a script and compare the result. Waits matter as much as taps, because a pick-up
// and the end of the call for help complete about a second after the touch. The radio tests share
// one helper that fits the parts and opens the close-up, and they tune a line by holding its knob
// for a set time.
class RoomsEpisode3 : public EpisodeFixture {
protected:
    static float LineX(int k) {
        return Obj(("RadioLine" + std::to_string(k)).c_str())->transform().localPosition().x;
    }
    // Looked up again on each call, so a test that leaves the view and returns gets the present
    // component and not a stale pointer.
    TableRadioControll* Radio() { return Get<TableRadioControll>("TableRadioControll"); }
    // The radio view with its three parts fitted and the close-up open.
    void OpenCloseUp() {
        // A part counts as fitted only at 1, and the keys are written before the view loads.
        SetKey("HeadphonesItemPart", 1);
        SetKey("MicroItemPart", 1);
        SetKey("BatteryItemPart", 1);
        Load("TableRadio");
        Play("tap TableRadioItem");
        // A failed ASSERT leaves only this helper; the test that called it still runs on.
        ASSERT_TRUE(Active("RadioItem"));
    }
};

TEST_F(RoomsEpisode3, EachPickUpViewGivesItsItemOnceAndHidesItOnReturn) {
    struct Case {
        const char* view;
        const char* item;
        const char* key;
        const char* icon;
    };
    const Case cases[] = {{"Room2Right", "Headphones", "EP3Item1Picked", "Item1"},
                          {"Room2Left", "Axe", "EP3Item2Picked", "Item2"},
                          {"Room1Left", "Microphone", "EP3Item3Picked", "Item3"},
                          {"Room1Right", "Battery", "EP3Item4Picked", "Item4"},
                          {"Lab2Right", "Timer", "EP3Item5Picked", "Item5"},
                          {"Lab2Left", "Lighter", "EP3Item6Picked", "Item6"},
                          {"Lab1Left", "Handle", "EP3Item7Picked", "Item7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Load(c.view);
        EXPECT_TRUE(engine::GameObject::Find(c.item));
        // two quick taps: both accepted, one item in the end
        Play(std::string("tap ") + c.item + "\ntap " + c.item + "\nwait 0.5");
        // The pick is delayed: the key is still 0 half a second after the taps and is 1 by 1.1
        // seconds.
        EXPECT_EQ(Key(c.key), 0);
        Play("wait 0.6");
        EXPECT_EQ(Key(c.key), 1);
        EXPECT_EQ(engine::GameObject::Find(c.item), nullptr);
        EXPECT_TRUE(Active(c.icon));
        // Both 1 and 2 mean the item is no longer in the view, so neither value may bring it back.
        for (int taken : {1, 2}) {
            SetKey(c.key, taken);
            Load(c.view);
            EXPECT_EQ(engine::GameObject::Find(c.item), nullptr) << taken;
        }
    }
}

TEST_F(RoomsEpisode3, HandleIsTheTablesNotThePausePanelsSlider) {
    // The pause panel survives from the view before and has a slider knob named "Handle".
    Load("Lab1");
    Play("tap Lab1Left\nwait 0.3\nexpect scene Lab1Left\ntap Handle\nwait 1.1");
    EXPECT_EQ(Key("EP3Item7Picked"), 1);
    EXPECT_TRUE(Active("Item7"));
}

TEST_F(RoomsEpisode3, LeavingDuringThePickSecondLeavesTheItemThere) {
    Load("Room1Right");
    // The view is left 0.3 seconds into the pick. The long wait afterwards runs past the moment
    // the pick would have completed, so a late write to the key would be caught.
    Play("tap Battery\nwait 0.3\ntap Room1RightDown\nwait 1.5");
    EXPECT_EQ(Scene(), "Room1");
    EXPECT_EQ(Key("EP3Item4Picked"), 0);
    Play("tap Room1Right\nwait 0.3\nexpect active Battery true");
}

TEST_F(RoomsEpisode3, CabinetMustBeOpenedBeforeTheDynamiteCanBeTaken) {
    Load("Lab3Right");
    // The touch goes by position, since the closed cabinet covers the spot. It only moves
    // DynamitStatus to 1; the item key must stay 0.
    Play("tap-at 640 360\nwait 1.1");  // where the dynamite will be: the closed cabinet
    EXPECT_EQ(Key("EP3Item8Picked"), 0);
    EXPECT_EQ(Key("DynamitStatus"), 1);
    Play("frames 1\ntap Dynamit\nwait 1.1");
    EXPECT_EQ(Key("EP3Item8Picked"), 1);
    Load("Lab3Right");  // open and empty on return
    // The open cabinet is recognised by DynamitItem standing at x 0, while the dynamite itself
    // must not be found.
    EXPECT_FLOAT_EQ(Obj("DynamitItem")->transform().position().x, 0);
    EXPECT_EQ(engine::GameObject::Find("Dynamit"), nullptr);
}

TEST_F(RoomsEpisode3, RadioOpensOnlyWithAllThreePartsAndBeforeItHasCalled) {
    struct Case {
        int headphones, micro, battery, openLaba;
        bool opens;
    };
    // The first three rows each lack one part. In the fourth the battery is 2, which does not
    // count as fitted, and in the fifth all parts are there but OpenLaba is already 1. Only the
    // last row opens.
    const Case cases[] = {{1, 1, 0, 0, false}, {0, 1, 1, 0, false}, {1, 0, 1, 0, false},
                          {1, 1, 2, 0, false}, {1, 1, 1, 1, false}, {1, 1, 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headphones << c.micro << c.battery << c.openLaba);
        SetKey("HeadphonesItemPart", c.headphones);
        SetKey("MicroItemPart", c.micro);
        SetKey("BatteryItemPart", c.battery);
        SetKey("OpenLaba", c.openLaba);
        Load("TableRadio");
        // A part is drawn for any value but 0, a looser rule than the one for opening: with the
        // battery at 2 it shows, yet the radio stays shut.
        EXPECT_EQ(Active("HeadphonesItemPart"), c.headphones != 0);
        EXPECT_EQ(Active("BatteryItemPart"), c.battery != 0);
        Play("tap TableRadioItem");
        EXPECT_EQ(Active("RadioItem"), c.opens);
    }
}

TEST_F(RoomsEpisode3, NoiseIsHeardOnlyWhileTheCloseUpIsOpen) {
    OpenCloseUp();
    Frames(1);
    EXPECT_FLOAT_EQ(Radio()->ThisSource->volume, 0.3f);
    EXPECT_EQ(Radio()->ThisSource->clip, Radio()->RadioClip);
    // The way out is moved aside to x -100 while the close-up is open and put back to 0 on
    // closing, so its position tells whether it can be used.
    EXPECT_FLOAT_EQ(Obj("TableRadioDown")->transform().position().x, -100);
    Play("tap RadioClose\nframes 1");
    EXPECT_FALSE(Active("RadioItem"));
    EXPECT_FLOAT_EQ(Radio()->ThisSource->volume, 0);
    EXPECT_FLOAT_EQ(Obj("TableRadioDown")->transform().position().x, 0);
}

TEST_F(RoomsEpisode3, KnobMovesItsLineLeftFirstAndTurnsItBackAtTheEnd) {
    OpenCloseUp();
    const float start = LineX(1);
    Play("press RadioButton1\nwait 0.5");
    // A line travels 1.5 units a second, so half a second gives 0.75. The tolerance of 0.05 is
    // about 0.03 seconds of travel.
    EXPECT_NEAR(LineX(1), start - 0.75f, 0.05f);
    EXPECT_TRUE(Active("RadioLightBlue1"));
    EXPECT_NE(Obj("RadioButton1")->transform().localRotation(), 0);
    EXPECT_FLOAT_EQ(LineX(2), -0.6f);  // the other lines stay
    Play("wait 4.5");                  // past -4.2: it comes back
    EXPECT_TRUE(Radio()->moveLine1Right);
    // Where the line stands after five seconds of holding, already heading right; the next half
    // second must therefore add 0.75 instead of taking it away.
    const float turned = LineX(1);
    EXPECT_GT(turned, -4.3f);
    Play("wait 0.5");
    EXPECT_NEAR(LineX(1), turned + 0.75f, 0.05f);
    Play("release\nframes 1");
    EXPECT_FALSE(Active("RadioLightBlue1"));
}

TEST_F(RoomsEpisode3, ReleasingJudgesTheLineAgainstItsWindow) {
    // Line 2 starts at -0.6 and sweeps left: its window is -2.2 to -1.8.
    struct Case {
        double seconds;
        bool green;
    };
    // At 1.5 units a second from -0.6, 0.73 seconds ends near -1.70, short of the window; 0.93
    // ends near -2.00, inside it; 1.15 ends near -2.33, beyond it.
    const Case cases[] = {{0.73, false}, {0.93, true}, {1.15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Loading the view again puts the line back at its start, so the cases do not add up.
        OpenCloseUp();
        Play("hold RadioButton2 " + std::to_string(c.seconds) + "\nframes 1");
        EXPECT_EQ(Active("RadioLightGreen2"), c.green) << LineX(2);
        EXPECT_FALSE(Active("RadioLightBlue2"));
    }
    // in tune, then held on past the window: the lamp keeps its state while held, then goes out
    OpenCloseUp();
    // The second hold takes the line from about -2.00 to about -2.45. The green lamp may change
    // only on release, which is why it is checked before and after.
    Play("hold RadioButton2 0.93\nframes 1\npress RadioButton2\nwait 0.3");
    EXPECT_TRUE(Active("RadioLightGreen2"));
    Play("release\nframes 1");
    EXPECT_FALSE(Active("RadioLightGreen2"));
}

TEST_F(RoomsEpisode3, ThreeLinesInTuneCallForHelpAndOpenTheLaboratory) {
    OpenCloseUp();
    Play("hold RadioButton1 0.83\nframes 1\nhold RadioButton2 0.93\nframes 1");
    // Two lines in tune are not enough; the key must not move before the third.
    EXPECT_EQ(Key("OpenLaba"), 0);
    Play("hold RadioButton3 0.33\nframes 1");
    EXPECT_TRUE(Radio()->check);
    EXPECT_EQ(Radio()->RadioItemSource->clip, Radio()->HelpMeClip);
    // The close-up stays open as the call begins and closes by itself within the next 1.1 seconds.
    EXPECT_TRUE(Active("RadioItem"));
    Play("wait 1.1");
    EXPECT_EQ(Key("OpenLaba"), 1);
    EXPECT_FALSE(Active("RadioItem"));
    EXPECT_FLOAT_EQ(Obj("TableRadioDown")->transform().position().x, 0);
    // The half second outlasts the short pause after closing, so it is the solved state that
    // refuses this tap and not the pause.
    Play("wait 0.5\ntap TableRadioItem");
    EXPECT_FALSE(Active("RadioItem"));
}

TEST_F(RoomsEpisode3, LeavingInTheSecondAfterTheCallForHelpKeepsTheLaboratoryOpen) {
    // The player who closes the solved radio at once and walks off, or goes to the menu.
    struct Case {
        const char* leave;
        const char* scene;
    };
    // Both ways out are taken before the second after the call is over, once through the view's
    // own exit and once through the pause panel.
    const Case cases[] = {{"tap RadioClose\nwait 0.1\ntap TableRadioDown\nwait 0.3", "Start3"},
                          {"tap PauseVoid\ntap Menu\nwait 1", "MenuStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        // The case before leaves this key at 1, and with it the radio would not open again.
        SetKey("OpenLaba", 0);
        OpenCloseUp();
        Play("hold RadioButton1 0.83\nframes 1\nhold RadioButton2 0.93\nframes 1\n"
             "hold RadioButton3 0.33\nframes 1");
        ASSERT_TRUE(Radio()->check);
        Play(c.leave);
        EXPECT_EQ(Scene(), c.scene);
        // The result must be saved even when leaving cuts the closing delay short.
        EXPECT_EQ(Key("OpenLaba"), 1);
    }
}

TEST_F(RoomsEpisode3, ClosedCloseUpReopensOnlyAfterAMomentAndKeepsItsLines) {
    OpenCloseUp();
    Play("hold RadioButton1 0.83\nframes 1");
    const float tuned = LineX(1);
    Play("tap RadioClose\ntap TableRadioItem");
    EXPECT_FALSE(Active("RadioItem"));
    Play("wait 0.35\ntap TableRadioItem");
    EXPECT_TRUE(Active("RadioItem"));
    EXPECT_FLOAT_EQ(LineX(1), tuned);
    EXPECT_TRUE(Active("RadioLightGreen1"));
}

TEST_F(RoomsEpisode3, LeavingMidTuningStartsTheRadioAfreshOnReturn) {
    OpenCloseUp();
    const float start = LineX(1);
    Play("hold RadioButton1 0.83\nframes 1\npress RadioButton3\nwait 0.2\nrelease");
    EXPECT_TRUE(Active("RadioLightGreen1"));
    Play("tap RadioClose\nwait 0.1\ntap TableRadioDown\nwait 0.3");
    EXPECT_EQ(Scene(), "Start3");
    // The fitted parts are saved keys, so the radio opens at once on return, but line positions,
    // lamps and directions belong to the visit and start anew.
    Play("tap TableItem\nwait 0.3\ntap TableRadioItem");
    ASSERT_TRUE(Active("RadioItem"));
    EXPECT_FLOAT_EQ(LineX(1), start);
    EXPECT_FALSE(Active("RadioLightGreen1"));
    EXPECT_FALSE(Active("RadioLightBlue3"));
    EXPECT_FALSE(Radio()->moveLine1Right);
    EXPECT_EQ(Key("OpenLaba"), 0);
}

TEST_F(RoomsEpisode3, TuningStandsStillWhilePaused) {
    OpenCloseUp();
    const float start = LineX(1);
    // With the time scale at 0 the hold must neither move the line nor light its lamp.
    engine::Time::SetTimeScale(0);
    Play("hold RadioButton1 0.5");
    EXPECT_FLOAT_EQ(LineX(1), start);
    EXPECT_FALSE(Active("RadioLightBlue1"));
}

TEST_F(RoomsEpisode3, TableShowsTheFittedPartsOnTheRadio) {
    SetKey("MicroItemPart", 1);
    Load("Start3");
    EXPECT_TRUE(Active("TablePartMicro"));
    EXPECT_FALSE(Active("TablePartHeadphones"));
    EXPECT_FALSE(Active("TablePartBattery"));
}

TEST_F(RoomsEpisode3, AViewMissingAnObjectSaysSoOnceAndTheRestWorks) {
    SetKey("HeadphonesItemPart", 1);
    SetKey("MicroItemPart", 1);
    SetKey("BatteryItemPart", 1);
    // The scene is loaded directly so that the lamp can be destroyed before the frames below run
    // the view.
    ASSERT_TRUE(rt().LoadScene("TableRadio"));
    engine::GameObject::Destroy(Obj("RadioLightGreen2"));
    Frames(3);
    // Three frames have passed, so a count of 1 also shows that the message does not repeat with
    // each frame.
    EXPECT_EQ(
        log().Count("TableRadioControll: view \"TableRadio\" has no object \"RadioLightGreen2\""),
        1);
    // Only the second line's lamp is gone; the first line must still tune, and the exit must still
    // work.
    Play("tap TableRadioItem\nhold RadioButton1 0.83\nframes 1");
    EXPECT_TRUE(Active("RadioLightGreen1"));
    Play("tap RadioClose\nwait 0.1\ntap TableRadioDown\nwait 0.3");
    EXPECT_EQ(Scene(), "Start3");
}

TEST_F(RoomsEpisode3, MissingObjectIsReportedOncePerVisit) {
    Load("Lab3");
    log().Clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cellbreak::rooms::ViewObjects::Find("Tester", "NoSuchThing"), nullptr);
    EXPECT_EQ(log().Count("Tester: view \"Lab3\" has no object \"NoSuchThing\""), 1);
}

}  // namespace
