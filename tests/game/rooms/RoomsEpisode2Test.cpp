// The puzzles of episode 2: the electric shield, the security computer, the hall door's keypad,
// the ambry's cupboard, the consul's safe and the exit; and a view that lacks an object.

#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/episodes/EP2InventoryController.h"
#include "game/rooms/AmbryRoom2Controller.h"
#include "game/rooms/HallDoorControll.h"
#include "game/rooms/HallwayElectricShieldNightController.h"
#include "game/rooms/SecurPCControll.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::episodes::EP2InventoryController;
using cellbreak::rooms::HallwayElectricShieldNightController;
using cellbreak::rooms::SecurPCControll;
using episode_testing::EpisodeFixture;

// Plays the puzzles of episode 2 through scripted taps and checks the keys, objects and log lines
// they leave. Each fixture class brings its view to the point where the puzzle can be worked, and
// small helpers turn switch or button numbers into taps. Several puzzles judge or finish after a
// delay, so many checks come in pairs, one before the time is up and one after. Solved states are
// written to the saved keys, and reloading a view shows whether it is rebuilt from them.
class RoomsShield : public EpisodeFixture {
protected:
    void SetUp() override {
        EpisodeFixture::SetUp();
        SetKey("EP2Item1Picked", 1);
        Load("HallwayElectricShieldNight");
        // Item1 is the key: it is selected, the panel is closed by a press beside it, and the tap
        // on Shield with the key still selected opens the close-up with the switches.
        Play("tap Inventory\nwait 0.5\ntap Item1\ntap-at 300 600\nwait 0.5\ntap Shield");
    }
    HallwayElectricShieldNightController* Shield() {
        return Get<HallwayElectricShieldNightController>("HallwayElectricShieldNightController");
    }
    // Takes switch numbers as characters, so "312" presses 3, then 1, then 2. A switch that is
    // already on has its Down object hidden, and "try" lets such a press go by without failing the
    // script.
    void Press(const char* switches) {
        for (const char* c = switches; *c; ++c) Play(std::string("try tap Button") + *c + "Down");
    }
};

TEST_F(RoomsShield, TheArrowsInactiveInTheViewAreFoundAndShownOnceRepaired) {
    EXPECT_FALSE(Active("ShieldMoveLeft"));
    // Obj also finds inactive objects, so this compares the controller's reference with the real
    // arrow while the arrow is still hidden.
    EXPECT_EQ(Shield()->ShieldMoveLeft.Get(), Obj("ShieldMoveLeft"));
    // 3, 1, 2 is the order that repairs the shield; the result is written about a second after the
    // last switch.
    Press("312");
    EXPECT_EQ(log().Count("Not 825"), 0);
    Play("wait 1.1");
    EXPECT_EQ(Key("HallwayElectricShieldNight"), 1);
    EXPECT_EQ(Key("HintUsed3"), 1);
    // The key is spent by the repair and not by opening the close-up, so it can be used again
    // after an Exit.
    EXPECT_EQ(Key("EP2Item1Picked"), 2);
    EXPECT_FALSE(Active("Item1"));
    // the key left the panel: nothing stays selected
    EXPECT_FALSE(EP2InventoryController::instance()->Target);
    // The picture of the selected item is parked far to the left when nothing is selected.
    EXPECT_LT(Obj("CurrentItem")->transform().position().x, -50);
    Frames(1);
    EXPECT_TRUE(Active("ShieldMoveLeft"));
    EXPECT_TRUE(Active("ShieldMoveRight"));
    EXPECT_FALSE(Active("Background1"));
    EXPECT_TRUE(Active("Background2"));
}

TEST_F(RoomsShield, AWrongSwitchResetsTheAttempt) {
    struct Case {
        const char* presses;
        int count;
        const char* on;  // switches standing on afterwards
    };
    // 1 is wrong as a first press and 2 as a second, so both attempts fall back to 0. In "311" the
    // second 1 finds its switch already on, so the count stays at 2 instead of being reset.
    const Case cases[] = {
        {"1", 0, ""}, {"32", 0, ""}, {"31", 2, "31"}, {"311", 2, "31"}, {"3", 1, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        // All cases share one loaded view, so each starts by clearing what the case before left
        // on.
        Shield()->Clear();
        Press(c.presses);
        EXPECT_EQ(Shield()->TouchCount, c.count);
        for (const char* n : {"1", "2", "3"}) {
            // A switch is a pair of objects of which exactly one is active: Up when it is on, Down
            // when it is off.
            const bool on = std::string(c.on).find(n) != std::string::npos;
            EXPECT_EQ(Active((std::string("Button") + n + "Up").c_str()), on) << n;
            EXPECT_EQ(Active((std::string("Button") + n + "Down").c_str()), !on) << n;
        }
    }
    EXPECT_EQ(Key("HallwayElectricShieldNight"), 0);
}

TEST_F(RoomsShield, AWrongThirdSwitchLogsAndResetsAndExitKeepsTheAttempt) {
    // switches 3 and 1 on leave only 2 to press; a third number other than 2 is judged wrong
    Shield()->TouchCount = 3;
    // The last number repeats 3 where the right order ends in 2, so Check must log the mistake and
    // start the attempt over.
    Shield()->TouchString = "313";
    Shield()->Check();
    EXPECT_EQ(log().Count("Not 825"), 1);
    EXPECT_EQ(Shield()->TouchCount, 0);
    EXPECT_TRUE(Active("Button3Down"));
    // Exit closes the close-up and keeps switches 3 and 1 on; the key opens it again
    Press("31");
    Play(
        "tap Exit\nexpect pos ElectricShield 0 -100 0\ntap Inventory\nwait 0.5\ntap Item1\n"
        "tap-at 300 600\nwait 0.5\ntap Shield");
    EXPECT_TRUE(Active("Button3Up"));
    EXPECT_TRUE(Active("Button1Up"));
    EXPECT_EQ(Shield()->TouchCount, 2);
    // Switches 3 and 1 were kept through the Exit, so this one press completes the order.
    Press("2");
    Play("wait 1.1");
    EXPECT_EQ(Key("HallwayElectricShieldNight"), 1);
}

class RoomsComputer : public EpisodeFixture {
protected:
    void SetUp() override {
        EpisodeFixture::SetUp();
        Load("SecurPC");
    }
    SecurPCControll* Pc() { return Get<SecurPCControll>("SecurPCController"); }
    engine::Color Colour(const char* b) { return Get<engine::SpriteRenderer>(b)->color; }
    // Both ends are included, so (2, 10) presses nine buttons.
    void TapButtons(int from, int to) {
        for (int k = from; k <= to; ++k) Play("tap B" + std::to_string(k));
    }
};

TEST_F(RoomsComputer, TenInTurnOpenTheSecretaryWhenTheTenSecondsEnd) {
    // a second press while the screen comes up starts no second run over the first
    Play("tap ScreenInput\nframes 2\ntap ScreenInput\nframes 15");
    ASSERT_TRUE(Active("Screen"));
    Play("tap B1\nwait 0.2");
    EXPECT_EQ(Pc()->count, 1);
    TapButtons(2, 10);
    EXPECT_EQ(Pc()->count, 10);
    EXPECT_EQ(Colour("B10"), (engine::Color{9 / 255.0f, 1, 0, 1}));
    // All ten are pressed and the last one is green, yet the verdict waits for the end of the
    // countdown.
    EXPECT_FALSE(Active("Open"));  // judged only when the countdown ends
    // With the 0.2 s above and the frames taken by the taps, this reaches the end of the ten
    // seconds.
    Play("wait 9.8");
    EXPECT_TRUE(Active("Open"));
    EXPECT_EQ(Key("SecretaryRoom"), 1);
    // The verdict stays up for about two seconds, then the screen closes and the buttons go back
    // to white.
    Play("wait 2.1");
    EXPECT_FALSE(Active("Screen"));
    EXPECT_EQ(Colour("B1"), engine::Color::white());
    Play("tap ScreenInput\nwait 0.5");
    EXPECT_FALSE(Active("Screen"));  // solved: the computer no longer reacts
}

// Nine buttons in the right order bring no error by themselves; it comes when the countdown ends
// with B10 still missing.
TEST_F(RoomsComputer, NotAllTenWithinTheTimeIsAnError) {
    Play("tap ScreenInput\nwait 0.35");
    TapButtons(1, 9);
    Play("wait 10");
    EXPECT_TRUE(Active("Error"));
    EXPECT_FALSE(Active("Open"));
    EXPECT_EQ(Key("SecretaryRoom"), 0);
}

// Unlike a missing button, a wrong one is judged at once: Error is up without waiting for the
// countdown.
TEST_F(RoomsComputer, AButtonOutOfTurnTurnsRedAndTheNextRunStartsAfresh) {
    Play("tap ScreenInput\nwait 0.35\ntap B3");
    EXPECT_EQ(Colour("B3"), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Active("Error"));
    Play("wait 2.1");
    EXPECT_FALSE(Active("Screen"));
    Play("tap ScreenInput\nwait 0.35");
    EXPECT_TRUE(Active("Screen"));
    EXPECT_FALSE(Active("Error"));
    EXPECT_EQ(Pc()->count, 0);
    // The countdown starts again from ten seconds. At most 0.35 s of it has gone by, which leaves
    // about 9.65, so 9.5 tells a fresh run from a continued one.
    EXPECT_GT(Pc()->Timer, 9.5f);
    TapButtons(1, 10);
    Play("wait 10");
    EXPECT_EQ(Key("SecretaryRoom"), 1);
}

class RoomsHallDoor : public EpisodeFixture {};

TEST_F(RoomsHallDoor, SixDigitsAreJudgedAndTheOpenDoorLeadsOnWithoutAnAdEvenWithoutTheOverlay) {
    // With a facade in place an ad could be asked for, so the empty list at the end means that the
    // door did not ask.
    InstallFacade();
    SetKey("Photo1", 1);
    SetKey("Photo2", 1);
    Load("HallDoor");
    // The code is 283427; five of its digits go in here, so that the check below catches a lock
    // that judges too early.
    Play("tap CalUse\ntap Input2\ntap Input8\ntap Input3\ntap Input4\ntap Input2");
    auto* lock = Get<cellbreak::rooms::HallDoorControll>("HallDoorController");
    EXPECT_FALSE(lock->test);  // five digits: not yet judged
    Play("tap Input7\nwait 1.1");
    EXPECT_EQ(Key("HallDoorIsOpen"), 1);
    EXPECT_EQ(Key("HintUsed5"), 1);
    // Both photos go from 1, held, to 2, used, when the door opens.
    EXPECT_EQ(Key("Photo1"), 2);
    EXPECT_EQ(Key("Photo2"), 2);
    EXPECT_FALSE(Active("Photo1"));
    EXPECT_FALSE(Active("Code"));
    EXPECT_EQ(log().Count("Win"), 1);
    // Removes the overlay before the move, which must still load the next view without it. The
    // frame after it lets the removal take effect.
    engine::GameObject::Destroy(Obj("DarkEffect"));
    Frames(1);
    // The load comes with a delay: at 0.7 s the view is still the old one, and by 0.9 s it has
    // changed.
    Play("tap HallDoorUse\nwait 0.7");
    EXPECT_EQ(Scene(), "HallDoor");
    Play("wait 0.2");
    EXPECT_EQ(Scene(), "HallRoom");
    EXPECT_TRUE(fakeAds.interstitials.empty());
}

// Six wrong digits are cleared after the same second as a right code takes, but without the "Lose"
// line that the keypad of episode 1 writes.
TEST_F(RoomsHallDoor, WrongDigitsAreClearedSilently) {
    Load("HallDoor");
    Play("tap CalUse\nrepeat 6 tap Input1\nwait 1.1");
    EXPECT_EQ(Get<engine::Text>("CodeText")->text, "");
    EXPECT_EQ(log().Count("Lose"), 0);
    EXPECT_EQ(Key("HallDoorIsOpen"), 0);
}

class RoomsEpisode2Views : public EpisodeFixture {};

TEST_F(RoomsEpisode2Views, CupboardItemsWaitForTheDoors) {
    Load("AmbryRoom2");
    // Entering the view is enough to set this flag; nothing has been tapped yet.
    EXPECT_EQ(Key("HintUsed4"), 1);
    // The wait is as long as the one after the successful tap below, so a pick that merely came
    // late would be seen.
    Play("tap ItemUse2\nwait 1.1");
    EXPECT_EQ(Key("EP2Item2Picked"), 0);
    Play("tap Doors\ntap ItemUse2\nwait 1.1");
    EXPECT_EQ(Key("AmbryRoom2"), 1);
    EXPECT_EQ(Key("EP2Item2Picked"), 1);
    // The second load checks the rebuild from the keys: the taken item is gone, the other is still
    // there and the doors stand open.
    Load("AmbryRoom2");
    EXPECT_FALSE(Active("ItemUse2"));
    EXPECT_TRUE(Active("ItemUse3"));
    EXPECT_FALSE(Active("Background1"));
}

TEST_F(RoomsEpisode2Views, SafeOpensBehindThePictureAndItsDocumentsAreTakenWhileItStandsOpen) {
    Load("ConsulSafe");
    // The same tap is tried before and after the picture is moved; the 2.2 s in between lets the
    // picture's movement finish.
    Play("tap SafeClosed");
    EXPECT_EQ(Key("SafeState"), 0);
    Play("tap Picture\nwait 2.2\ntap SafeClosed");
    EXPECT_EQ(Key("SafeState"), 1);
    EXPECT_EQ(Key("CanFinishEP2"), 0);  // the opening press does not take the documents too
    Play("tap Documents");
    EXPECT_EQ(Key("CanFinishEP2"), 1);
    Load("ConsulSafe");
    // On re-entry the picture is put straight into its moved state through the animator's flag,
    // without another tap.
    EXPECT_TRUE(Get<engine::Animator>("Picture")->GetBool("state2"));
    EXPECT_FALSE(Active("Documents"));
    EXPECT_TRUE(Active("SafeOpen"));
}

// FinishEP2 stands for the unlocked exit and CanFinishEP2 for the documents. The second key is set
// while the view is up, so the exit must look at it when it is tapped.
TEST_F(RoomsEpisode2Views, TheUnlockedExitNeedsTheDocuments) {
    SetKey("FinishEP2", 1);
    Load("ExitRoom");
    Play("tap FinishEP2\nwait 0.5");
    EXPECT_EQ(Scene(), "ExitRoom");
    EXPECT_EQ(Key("Episode2IsFinish"), 0);
    SetKey("CanFinishEP2", 1);
    Play("tap FinishEP2\nwait 0.5");
    EXPECT_EQ(Key("Episode2IsFinish"), 1);
    EXPECT_EQ(Scene(), "LevelSelect");
}

TEST_F(RoomsEpisode2Views, AViewWithoutANamedObjectSaysWhichAndGoesOn) {
    // This view has none of the objects that the controller looks for, so the controller is added
    // by hand after the load.
    Load("ScriptFixture");
    engine::GameObject* go = rt().engine().CreateObject("AmbryRoom2Controller");
    go->AddComponent<cellbreak::rooms::AmbryRoom2Controller>();
    // Cleared after the component is added, so the counts cover only the three frames that follow.
    log().Clear();
    Frames(3);
    // One line after three frames means that the missing object is reported once and not again on
    // each frame.
    EXPECT_EQ(log().Count("View \"ScriptFixture\" has no object \"Doors\""), 1);
    EXPECT_EQ(log().Count("has no object \"ItemUse2\""), 1);
    EXPECT_EQ(Key("AmbryRoom2"), 0);
    EXPECT_EQ(Key("HintUsed4"), 1);  // what the view can do, it still does
}

}  // namespace
