// The keypad lock of "HallwaySecureLock": judging, the second of display, the blocked input.

#include "engine/ui/Text.h"
#include "game/rooms/CodeController.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using cellbreak::rooms::CodeController;
using episode_testing::EpisodeFixture;

// Presses the keypad of HallwaySecureLock and follows a code from its digits to the verdict a
// second later. The third digit starts the judging, and further digits are ignored until it ends.
// A wrong code then clears the display, while the right one, 645, writes the Code key and opens
// the way on. SetUp leaves each test in the view with the panel already open.
class RoomsCodeLock : public EpisodeFixture {
protected:
    void SetUp() override {
        // The base call comes first: it makes the runtime that the load and the taps below need.
        EpisodeFixture::SetUp();
        SetKey("Hands", 1);
        Load("HallwaySecureLock");
        Play("tap CodeItem\nexpect active Code true");
    }
    CodeController* Lock() { return Get<CodeController>("CodeController"); }
    std::string Display() { return Get<engine::Text>("CodeText")->text; }
};

TEST_F(RoomsCodeLock, WrongCodeStaysOnTheDisplayForASecondAndTakesNoDigits) {
    Play("tap Input1\ntap Input2\ntap Input3");
    EXPECT_EQ(Display(), "123");
    EXPECT_TRUE(Lock()->test);
    Play("tap Input6\nwait 0.5");
    EXPECT_EQ(Display(), "123");  // ignored while judging
    // Together with the 0.5 s above this makes 1.1 s, just past the second for which the wrong
    // code is shown.
    Play("wait 0.6");
    EXPECT_EQ(Display(), "");
    EXPECT_TRUE(log().Contains("Lose"));
    EXPECT_FALSE(Lock()->test);
    Play("tap Input6\ntap Input4\ntap Input5\nwait 1.1");
    EXPECT_EQ(Key("Code"), 1);
    // Still one, so neither the digit pressed during the judging nor the right code counted as a
    // wrong attempt.
    EXPECT_EQ(log().Count("Lose"), 1);
}

TEST_F(RoomsCodeLock, RightCodeOpensTheDoorOneSecondLater) {
    Play("tap Input6\ntap Input4\ntap Input5");
    EXPECT_TRUE(log().Contains("Win"));
    // The verdict is logged at once, but the key is written and the panel closed only when the
    // second is over.
    EXPECT_EQ(Key("Code"), 0);
    EXPECT_TRUE(Active("Code"));
    Play("wait 1.1");
    EXPECT_EQ(Key("Code"), 1);
    EXPECT_EQ(Key("HintUsed2"), 1);
    EXPECT_EQ(log().Count("Win"), 2);
    EXPECT_FALSE(Active("Code"));
    EXPECT_TRUE(Active("NextScene"));
    EXPECT_TRUE(Active("Background2"));
    Play("tap CodeItem");
    EXPECT_FALSE(Active("Code"));  // an open lock's panel stays closed
    Play("tap NextScene\nwait 0.2");
    EXPECT_EQ(Scene(), "EscapeRoom");
}

TEST_F(RoomsCodeLock, ClosingThePanelKeepsTheDigits) {
    Play("tap Input6\ntap Input4\ntap Exit\nexpect active Code false\ntap CodeItem");
    // The two digits outlive the closed panel, so a single 5 is enough to complete 645.
    EXPECT_EQ(Display(), "64");
    Play("tap Input5\nwait 1.1");
    EXPECT_EQ(Key("Code"), 1);
}

// The view is left 0.3 s into the second. The 1.5 s after that go well past the moment of opening,
// so a key still at 0 shows that the pending opening ended with the view.
TEST_F(RoomsCodeLock, LeavingDuringTheWinningSecondLeavesTheLockClosed) {
    Play("tap Input6\ntap Input4\ntap Input5\nwait 0.3\ntap HallwaySecureLockDown\nwait 1.5");
    EXPECT_EQ(Scene(), "Hallway");
    EXPECT_EQ(Key("Code"), 0);
}

}  // namespace
