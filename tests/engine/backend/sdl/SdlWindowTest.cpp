// The window loop on SDL's offscreen video driver: presenting only changed pictures, the
// screenshot run, quitting, and failing softly without a display.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine;
using namespace sdl_test;

namespace {

// The counter goes up before it is compared, so the quit request comes in the second Update and
// the first frame runs undisturbed.
struct QuitOnSecondFrame : Component {
    int frames = 0;
    void Update() override {
        if (++frames == 2) Engine::Get().RequestQuit();
    }
};
const Register<QuitOnSecondFrame> kQuitOnSecondFrame("SdlTestQuitOnSecondFrame");

// Start runs in the object's first frame, so the change of scene is asked for before that frame
// could be shown.
struct GoToBox : Component {
    void Start() override { Engine::Get().LoadScene("Box"); }
};
// The registered name is what the Boot scene's JSON gives as a component's type, so the two
// strings have to match.
const Register<GoToBox> kGoToBox("SdlTestGoToBox");

// Every newly loaded copy of the scene asks for the scene again, so there is no frame without a
// load request.
struct LoadEveryFrame : Component {
    void Update() override { Engine::Get().LoadScene("Again"); }
};
const Register<LoadEveryFrame> kLoadEveryFrame("SdlTestLoadEveryFrame");

// Each test gets its own booted game with the Box scene loaded, and creates its own backend from
// Options(), changing only what it needs.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A red box on a black background gives the pixel checks two colours that are far apart.
        // The box has no position of its own, and the camera is centred on the origin, so the box
        // covers the middle of the picture.
        game.Scene("Box", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
            {"name": "Box", "sprite": {"size": [2, 2], "color": "#FF0000"}}]})");
        // The size is the same as in Options(), so the game's screen and the window agree from the
        // start.
        RuntimeOptions o;
        o.width = 320;
        o.height = 180;
        game.Boot(o);
        ASSERT_TRUE(game.rt().LoadScene("Box"));
    }
    static sdl::SdlOptions Options() {
        sdl::SdlOptions o;
        o.width = 320;
        o.height = 180;
        o.hidden = true;
        o.audio = false;
        return o;
    }

    // The environment members stand before the game. Members are destroyed in reverse order, so
    // the old values come back only after the game is gone.
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    // Removing the variable keeps a renderer chosen in the caller's shell from changing the
    // result; the first test expects "software".
    ScopedEnv renderer{"SDL_RENDER_DRIVER", nullptr};
    testing_support::TestGame game;
};

TEST_F(SdlWindowTest, PresentsOnlyWhenThePictureChanges) {
    sdl::SdlBackend b;
    ASSERT_TRUE(b.Init(Options()));
    EXPECT_EQ(b.rendererName(), "software");
    EXPECT_EQ(Screen::width(), 320);
    int presented = 0;
    // RenderFrame returns whether it presented, so the hook counts presented frames, not steps. It
    // holds references to the local b and presented.
    game.rt().engine().SetRenderHook([&] { presented += b.RenderFrame() ? 1 : 0; });
    game.rt().Step();
    EXPECT_EQ(presented, 1);
    for (int i = 0; i < 10; ++i) game.rt().Step();
    EXPECT_EQ(presented, 1) << "a still view is not presented again";

    GameObject* box = GameObject::Find("Box");
    // From here each step follows exactly one change: position, sprite colour, camera background,
    // then screen size. Each must add one presented frame, so a failing count tells which change
    // went unnoticed.
    box->transform().SetPosition({1, 0, 0});
    game.rt().Step();
    EXPECT_EQ(presented, 2);
    box->GetComponent<SpriteRenderer>()->color = {0, 1, 0, 1};
    game.rt().Step();
    EXPECT_EQ(presented, 3);
    GameObject::Find("Main Camera")->GetComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    game.rt().Step();
    EXPECT_EQ(presented, 4);
    Screen::SetSize(400, 200);
    game.rt().Step();
    EXPECT_EQ(presented, 5);
    // Nothing has changed since the last step; the argument true makes the backend present anyway.
    EXPECT_TRUE(b.RenderFrame(true));
    // The engine belongs to the fixture and outlives b and presented, so the hook that refers to
    // them is removed before they go out of scope.
    game.rt().engine().SetRenderHook({});
}

TEST_F(SdlWindowTest, ScreenshotRunDrawsItsFramesWritesThePictureAndReturns) {
    testing_support::TempDir dir;
    sdl::SdlOptions o = Options();
    o.screenshotFile = dir.path() + "/window.png";
    o.screenshotFrames = 3;
    sdl::SdlBackend b;
    ASSERT_TRUE(b.Init(o));
    // Run comes back by itself after the three requested frames, without a quit request from the
    // game.
    EXPECT_EQ(b.Run(game.rt().engine()), 0);
    EXPECT_EQ(Time::frameCount(), 3);
    Picture p(o.screenshotFile);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), 320);
    EXPECT_PRED2(Near, p.At(160, 90), Hex(0xFF0000));  // the box, 2 units of 36 pixels
    // The box is 72 pixels wide around x = 160, so it spans 124 to 196. A pixel at x = 100 shows
    // the camera's background.
    EXPECT_PRED2(Near, p.At(100, 90), Hex(0x000000));
}

// The window's sound output opens once the first frame is on screen, not before, and is taken
// away with the window.
TEST_F(SdlWindowTest, SoundOpensAfterTheFirstFrameAndLeavesWithTheWindow) {
    // SDL's dummy driver lets the output open on a machine without a sound device. It is set
    // outside the block so that it stays in force until the backend is destroyed.
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    {
        // The block ends the backend's life before the last check, which looks at what its
        // destructor leaves behind.
        sdl::SdlBackend b;
        sdl::SdlOptions o = Options();
        o.audio = true;
        ASSERT_TRUE(b.Init(o));
        // Init has put the window's own sound backend in place by now. The cast gives null for a
        // backend of another type, which the next check catches.
        auto* sound = dynamic_cast<sdl::DeferredSdlAudioBackend*>(&AudioBackend::Get());
        ASSERT_TRUE(sound);
        EXPECT_FALSE(sound->opened());
        b.StepScripted(game.rt().engine(), 1.0 / 60);
        EXPECT_EQ(b.presentedFrames(), 1);
        EXPECT_TRUE(sound->opened()) << "opened once the first frame is on screen";
    }
    EXPECT_TRUE(AudioBackend::Headless());
}

// A start scene that goes on to the first view in its first frame is never drawn: the first
// frame on screen is the view's, and the sound opens only after it.
TEST_F(SdlWindowTest, AStartSceneLeftInItsFirstFrameIsNotPresented) {
    // The start scene's background is green, a colour the Box scene does not have, so a picture
    // drawn with the wrong camera would show up in the pixel checks.
    game.Scene("Boot", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#00FF00"}]},
        {"name": "Go", "components": [{"type": "SdlTestGoToBox"}]}]})");
    ASSERT_TRUE(game.rt().LoadScene("Boot"));
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    sdl::SdlBackend b;
    sdl::SdlOptions o = Options();
    o.audio = true;
    ASSERT_TRUE(b.Init(o));
    auto* sound = dynamic_cast<sdl::DeferredSdlAudioBackend*>(&AudioBackend::Get());
    ASSERT_TRUE(sound);
    b.StepScripted(game.rt().engine(), 1.0 / 60);
    // The first step runs Start, which requests Box, and the load is complete when the step
    // returns. The active scene has therefore changed although nothing was presented.
    EXPECT_EQ(b.presentedFrames(), 0);
    EXPECT_EQ(game.rt().engine().activeSceneName(), "Box");
    EXPECT_FALSE(sound->opened()) << "nothing on screen yet";
    b.StepScripted(game.rt().engine(), 1.0 / 60);
    EXPECT_EQ(b.presentedFrames(), 1);
    testing_support::TempDir dir;
    ASSERT_TRUE(b.Screenshot(dir.path() + "/first.png"));
    Picture p(dir.path() + "/first.png");
    ASSERT_TRUE(p.ok());
    EXPECT_PRED2(Near, p.At(160, 90), Hex(0xFF0000));
    EXPECT_PRED2(Near, p.At(100, 90), Hex(0x000000)) << "the view's camera, not the start scene's";

    // Only at the start: a scene asking for a scene in every frame is still drawn.
    game.Scene("Again", R"({"objects": [{"name": "Loop", "components": [{"type": "SdlTestLoadEveryFrame"}]}]})");
    ASSERT_TRUE(game.rt().LoadScene("Again"));
    // The first backend has already presented a frame, so a new one is needed to see the behaviour
    // at the start again.
    sdl::SdlBackend again;
    ASSERT_TRUE(again.Init(Options()));
    for (int i = 0; i < 4; ++i) again.StepScripted(game.rt().engine(), 1.0 / 60);
    // The test asks for at least one presented frame in four, since the first ones may be held
    // back. Holding back every frame that loads a scene would leave the window empty for good.
    EXPECT_GE(again.presentedFrames(), 1);
}

// A window's start points Xlib at an empty compose table until SDL's video has started, then
// puts the variable back as it found it, so programs the game starts keep theirs.
TEST_F(SdlWindowTest, VideoStartLeavesTheComposeTableVariableAsItWas) {
    // The two rounds cover a variable that was not set and one that was. The cast gives both list
    // elements the same type, which the braced list needs.
    for (const char* before : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        ScopedEnv compose("XCOMPOSEFILE", before);
        // The order matters: ScopedEnv sets the starting value, PrepareWindowStart replaces it,
        // and Init has to bring it back.
        sdl::PrepareWindowStart();
        EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
        sdl::SdlBackend b;
        ASSERT_TRUE(b.Init(Options()));
        const char* after = std::getenv("XCOMPOSEFILE");
        if (before) {
            ASSERT_TRUE(after);
            EXPECT_STREQ(after, before);
        } else {
            // The message is built only when the check fails, and then after is not null.
            EXPECT_EQ(after, nullptr) << after;
        }
    }
}

TEST_F(SdlWindowTest, LoopStopsWhenTheGameQuits) {
    game.rt().engine().CreateObject("Quitter")->AddComponent<QuitOnSecondFrame>();
    sdl::SdlBackend b;
    ASSERT_TRUE(b.Init(Options()));
    EXPECT_EQ(b.Run(game.rt().engine()), 0);
    // The frame that asks to quit is still counted, and no third one begins.
    EXPECT_EQ(Time::frameCount(), 2);
    // The scene stands still, so the second frame need not be presented; only the first is
    // certain.
    EXPECT_GE(b.presentedFrames(), 1);
}

TEST_F(SdlWindowTest, WithoutADisplayInitFailsWithOneClearLine) {
    // With a driver named, and with none named (where SDL would fall back to a window that
    // nobody sees).
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(driver ? driver : "no driver named");
        // This covers the fixture's "offscreen" value for one round and gives it back at the end
        // of the round.
        ScopedEnv named("SDL_VIDEODRIVER", driver);
        // Both display variables are removed, so a desktop on which the tests run cannot provide a
        // window after all.
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        // The size of the log is taken before Init and compared after the backend is destroyed, so
        // the failed Init, the refused Run and the destructor together may add one line only.
        size_t before = game.rt().capture()->Size();
        {
            sdl::SdlBackend b;
            EXPECT_FALSE(b.Init(Options()));
            // Run after a failed Init returns 2 at once and does not enter the loop.
            EXPECT_EQ(b.Run(game.rt().engine()), 2);
        }
        EXPECT_EQ(game.rt().capture()->Size(), before + 1);
        EXPECT_TRUE(game.rt().capture()->Contains("run with --headless or under a display"));
        // RunWindowed reports the same failure with the same code. It is called after the log was
        // counted, so its own output does not disturb that check.
        EXPECT_EQ(sdl::RunWindowed(game.rt().engine(), Options()), 2);
    }
}

}  // namespace
