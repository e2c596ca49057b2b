// SDL events as engine input: pointer conversion to the bottom-left origin, the first finger as
// the pointer, keys, and the window's own events.

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// Keeps every focus change in the order it came, so the test can compare the whole sequence and
// would notice a repeated or swapped call.
struct FocusRecorder : Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

// Motion and button data are different members of SDL's event union, so the coordinates must go
// into the one that matches type. A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID
// marks an event SDL made from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, with y growing downwards, not as pixels
// like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode and modifiers are filled in; the scancode stays zero, so these tests cover
// lookup by keycode.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// For a size change a and b are the new width and height; the focus and exposure events leave them
// at zero.
SDL_Event Window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }
    // The window is taken as 1280 by 720 for each event, and the expected positions below follow
    // from that size.
    sdl::SdlInput::Outcome Send(const SDL_Event& e) {
        return input.Handle(e, game.rt().engine(), 1280, 720);
    }
    // Events are sent first and queried after a step, since the Down and Up queries answer for a
    // single frame.
    void Frame() { game.rt().Step(); }

    testing_support::TestGame game;
    sdl::SdlInput input;
};

TEST_F(SdlInputTest, MouseIsThePrimaryPointerWithTheOriginAtTheBottomLeft) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL's y of 20 from the top becomes 720 - 20 = 700 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 700, 0));
    Send(Mouse(SDL_MOUSEMOTION, 300, 700));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(300, 20, 0));
    Send(Mouse(SDL_MOUSEBUTTONUP, 300, 700));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The mouse events SDL makes up from fingers are not a second pointer.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    Frame();
    // The real button went up before this, so a held button here could only come from the finger's
    // made-up press.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, FirstFingerDownIsThePointerAndEveryFingerIsATouch) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 88, 0.75f, 0.5f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 77 is at 0.25 * 1280 = 320 across and 0.5 * 720 = 360 up.
    EXPECT_EQ(Input::mousePosition(), Vec3(320, 360, 0));
    Send(Finger(SDL_FINGERMOTION, 88, 0.9f, 0.1f));  // the second finger does not move the pointer
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vec3(320, 360, 0));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    Frame();
    // 0.25 * 720 = 180 from the top, which is 540 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec3(640, 540, 0));
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Send(Finger(SDL_FINGERUP, 88, 0.9f, 0.1f));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, KeysReachTheGameAndFullscreenKeysReachTheWindow) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyCode expected;  // None: the game sees no key
        bool toggles;
    } cases[] = {
        {SDLK_ESCAPE, 0, KeyCode::Escape, false},
        {SDLK_SPACE, 0, KeyCode::Space, false},
        {SDLK_b, 0, KeyCode::B, false},
        {SDLK_1, 0, KeyCode::Alpha1, false},
        {SDLK_RETURN, 0, KeyCode::Return, false},
        {SDLK_F11, 0, KeyCode::F11, true},
        {SDLK_RETURN, KMOD_LALT, KeyCode::None, true},
        {SDLK_AC_BACK, 0, KeyCode::Escape, false},
    };
    // Each key is released and a frame stepped before the next case, so a key still held cannot
    // affect its anyKeyDown check. F11 both toggles and reaches the game, while Alt+Return only
    // toggles.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        sdl::SdlInput::Outcome out = Send(Key(SDL_KEYDOWN, c.sym, c.mod));
        Frame();
        EXPECT_EQ(out.toggleFullscreen, c.toggles);
        if (c.expected != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyDown(c.expected));
        } else {
            EXPECT_FALSE(Input::anyKeyDown());
        }
        Send(Key(SDL_KEYUP, c.sym, c.mod));
        Frame();
    }
}

TEST_F(SdlInputTest, WindowEventsReachScreenEngineAndLoop) {
    // The recorder must exist before the focus events are sent. No frame is stepped in this test:
    // size, focus and quit take effect inside Handle itself.
    auto* recorder = game.rt().engine().CreateObject("Recorder")->AddComponent<FocusRecorder>();
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)).redraw);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_EXPOSED)).redraw);
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(recorder->seen, (std::vector<bool>{false, true}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Send(quit).quit);
    EXPECT_TRUE(game.rt().engine().quitRequested());
}

}  // namespace
