// The script driver against a game of the test's own: input reaches components, expectations
// report file and line, parsing happens before anything runs.

#include <gtest/gtest.h>

#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Settings.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// Counts taps into the store and follows the pointer while it is held.
struct Counter : Component {
    // The counts go to PlayerPrefs because that is where both the scripts' "expect int" and the
    // tests' own checks read them.
    void Update() override {
        if (Taps::IsTapped(&gameObject())) {
            PlayerPrefs::SetInt("Taps", PlayerPrefs::GetInt("Taps") + 1);
            Log::Info("Counter: tapped");
        }
        // Counts frames, not presses: it adds one on each update that finds the button down,
        // wherever the pointer is, so taps add to it as well as holds.
        if (Input::GetMouseButton(0)) PlayerPrefs::SetInt("HeldFrames", PlayerPrefs::GetInt("HeldFrames") + 1);
        if (Input::GetKeyDown(KeyCode::B)) PlayerPrefs::SetInt("B", PlayerPrefs::GetInt("B") + 1);
    }
};
// The name must match the component "type" in the scene that SetUp writes, or Button would have no
// counter.
const Register<Counter> kCounter("ScriptCounter");

class ScriptDriving : public ::testing::Test {
protected:
    void SetUp() override {
        game.Scene("Play", R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Button", "position": [1, 1, 0], "sprite": {"size": [1, 1]}, "components": [{"type": "ScriptCounter"}]}]})");
        rt = &game.Boot();
        ASSERT_TRUE(rt->LoadScene("Play"));
    }
    // Returns the driver's status: 0 when the play passes, 1 when an expectation fails, 2 when a
    // line cannot be parsed or carried out. Each call makes a new driver over the same running
    // game, so counts carry over from one Run to the next within a test.
    int Run(const std::string& text) {
        ScriptHooks hooks;
        // The only hook filled in; MissingSubsystemsAnswerNotAvailable relies on the others
        // staying unset.
        hooks.step = [this] { rt->Step(); };
        ScriptDriver driver(hooks, rt->capture());
        int status = driver.RunText(text, "t.play");
        message = driver.lastMessage();
        return status;
    }
    testing_support::TestGame game;
    Runtime* rt = nullptr;
    std::string message;
};

TEST_F(ScriptDriving, TapHoldAndKeyReachTheGame) {
    EXPECT_EQ(Run("tap Button\ntap Button\nexpect int Taps 2\nhold Button 0.5\nexpect int Taps 3\n"
                  "expect log \"Counter: tapped\"\nkey B\nexpect int B 1\n"),
              0)
        << message;
    // Each of the two taps holds the button for about a frame, and half a second at 60 frames a
    // second gives 30, hence 32, give or take one.
    EXPECT_NEAR(PlayerPrefs::GetInt("HeldFrames"), 2 + 30, 1);
}

TEST_F(ScriptDriving, ExpectLogOnlySeesLinesSinceThePreviousExpectLog) {
    EXPECT_EQ(Run("tap Button\nexpect log \"Counter: tapped\"\nexpect log \"Counter: tapped\"\n"), 1);
    EXPECT_EQ(message, "t.play:3: expected log \"Counter: tapped\", got no such line since the previous expect log");
    // A no-log that passes does not move the starting point: the tap's line is still in view for
    // the second one, which fails.
    EXPECT_EQ(Run("tap Button\nexpect no-log \"Nothing like this\"\nexpect no-log \"Counter\"\n"), 1);
}

TEST_F(ScriptDriving, SyntaxErrorStopsBeforeAnythingRuns) {
    EXPECT_EQ(Run("tap Button\nexpect int Taps\n"), 2);
    EXPECT_EQ(message, "t.play:2: usage: expect int KEY INTEGER");
    EXPECT_EQ(PlayerPrefs::GetInt("Taps"), 0);
    const char* bad[] = {"fly away", "key NoSuchKey", "wait -1", "expect pos Button 1 2", "repeat x frames 1",
                         "set bool K 1", "expect text Button \"unterminated", "ads auto maybe",
                         "sandbox admob", "sandbox fill 0", "sandbox .fill 0", "sandbox admob. 0",
                         // Spans no play can mean: they would run for ever or overflow the frame count.
                         "wait inf", "wait 1e30", "wait nan", "wait 86401", "hold Button inf", "follow Button 1e30"};
    for (const char* line : bad) EXPECT_EQ(Run(line), 2) << line;
    EXPECT_EQ(Run("wait 1e30\n"), 2);
    EXPECT_EQ(message, "t.play:1: SECONDS must be a number from 0 to 86400");
}

TEST_F(ScriptDriving, ByteOrderMarkAtTheStartIsNotACommand) {
    // A hex escape takes in every hex digit after it, so a command beginning with a letter from a
    // to f could not follow the mark directly in this literal; "tap" can.
    EXPECT_EQ(Run("\xEF\xBB\xBFtap Button\nexpect int Taps 1\n"), 0) << message;
    EXPECT_EQ(Run("\xEF\xBB\xBF# a comment first\nframes 1\n"), 0) << message;
    EXPECT_EQ(Run("frames 1\n\xEF\xBB\xBFtap Button\n"), 2) << "only at the start of the file";
}

TEST_F(ScriptDriving, SandboxSetsTheStandInSettingForTheNextDecision) {
    // Starts from a value other than 0.25, so the check below can only pass if the command wrote
    // it. The command's name leaves out the "sandbox." prefix of the setting.
    Settings::Set("sandbox.admob.fill", 1);
    EXPECT_EQ(Run("sandbox admob.fill 0.25\n"), 0) << message;
    EXPECT_FLOAT_EQ(Settings::GetFloat("sandbox.admob.fill"), 0.25f);
    EXPECT_EQ(Run("sandbox admob.nosuchfield 1\n"), 2) << "only settings the stand-ins know";
    EXPECT_EQ(message, "t.play:1: sandbox: cannot set admob.nosuchfield");
    Settings::Set("sandbox.admob.fill", 1);
}

TEST_F(ScriptDriving, MissingSubsystemsAnswerNotAvailable) {
    EXPECT_EQ(Run("ad close\n"), 2);
    EXPECT_NE(message.find("not available yet"), std::string::npos);
    EXPECT_EQ(Run("screenshot out.png\n"), 2);
}

}  // namespace
