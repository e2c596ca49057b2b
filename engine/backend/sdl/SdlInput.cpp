/*
 * Translates one SDL event per call into queued engine input, screen size and focus changes, and
 * returns in Outcome what is left for the caller: quitting, toggling fullscreen or redrawing.
 * Positions are converted from SDL's top-left origin to a bottom-left one on the way. Touches keep
 * state between calls: each finger down gets a small id, and one of them, the primary, also drives
 * the pointer so that code reading only the pointer works with touch. Events must therefore arrive
 * in SDL's order, and Reset drops that state.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine::sdl {

// The three ranges are mapped by offset, so KeyCode must keep its letters, digits and function
// keys consecutive: SDLK_c is 2 past SDLK_a and becomes A + 2. Keys without a counterpart give
// None, which Handle does not queue.
KeyCode SdlInput::MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Fingers still down are forgotten without a release being queued; their later motion and up
// events find no entry and are ignored until they touch again.
void SdlInput::Reset() {
    _fingers.clear();
    _hasPrimary = false;
    _nextFinger = 0;
}

SdlInput::Outcome SdlInput::Handle(const SDL_Event& e, Engine& engine, int w, int h) {
    Outcome out;
    // Flips y against the window height: with h = 720, an SDL y of 20 becomes 700. x stays as it
    // is.
    auto toEngine = [h](float x, float y) { return Vec2{x, static_cast<float>(h) - y}; };
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            out.quit = true;
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; passing them on would feed
            // the pointer twice for one finger.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
            Input::QueuePointerMove(
                toEngine(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::QueuePointerButton(
                e.type == SDL_MOUSEBUTTONDOWN,
                toEngine(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled first:
            // (0.25, 0.25) in 1280x720 is pixel (320, 180), then (320, 540) after the flip.
            Vec2 p =
                toEngine(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            auto it = _fingers.find(e.tfinger.fingerId);
            if (it == _fingers.end()) {
                if (e.type != SDL_FINGERDOWN)
                    break;  // a finger that went down before the window knew
                // Numbers grow while any finger stays down: if 0 and 1 are down and 0 lifts, the
                // next finger gets 2, so an id is not reused within one gesture.
                it = _fingers.emplace(e.tfinger.fingerId, _nextFinger++).first;
            }
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Input::QueueTouch(it->second, phase, p);
            // The first finger down while there is no primary takes the role. When the primary
            // lifts, fingers already down are not promoted; the next new touch is.
            if (e.type == SDL_FINGERDOWN && !_hasPrimary) {
                _hasPrimary = true;
                _primary = e.tfinger.fingerId;
                Input::QueuePointerButton(true, p);
            } else if (_hasPrimary && _primary == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) Input::QueuePointerMove(p);
                if (e.type == SDL_FINGERUP) {
                    Input::QueuePointerButton(false, p);
                    _hasPrimary = false;
                }
            }
            // Erased last, because the queued touch above still reads the id through the iterator.
            if (e.type == SDL_FINGERUP) {
                _fingers.erase(it);
                if (_fingers.empty()) _nextFinger = 0;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode sym = e.key.keysym.sym;
            bool down = e.type == SDL_KEYDOWN;
            bool altEnter =
                (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            // Key repeats are excluded so that holding the keys toggles once. F11 still goes on to
            // the game as a key, unlike Alt+Enter.
            if (down && !e.key.repeat && (sym == SDLK_F11 || altEnter)) out.toggleFullscreen = true;
            if (altEnter || e.key.repeat) break;  // Alt+Enter belongs to the window, not the game
            if (KeyCode k = MapKey(sym); k != KeyCode::None) Input::QueueKey(k, down);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for size changes made by the program as well as by the user, so
                // entering or leaving fullscreen also updates the screen size here.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Screen::SetSize(e.window.data1, e.window.data2);
                    Screen::UpdateSafeArea();
                    out.redraw = true;
                    break;
                // The window's contents may have been lost although the game's picture is the
                // same, so a redraw is requested explicitly.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.redraw = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.NotifyFocus(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace engine::sdl
