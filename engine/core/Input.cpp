/*
 * Turns queued pointer, touch and key events into a state that stays steady for one frame. The
 * Queue calls append under a mutex; BeginFrame takes the whole queue and replays it in arrival
 * order. The getters read the result without locking, so they belong on the thread that runs
 * BeginFrame. Held states carry over between frames, while down and up mark changes and are
 * cleared at the next BeginFrame.
 */
#include "engine/core/Input.h"

#include <array>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

// The kind decides which fields carry meaning. The Queue calls fill the leading fields by
// position, so the order kind, position, down matters.
struct Event {
    enum Kind { Move, Button, TouchEv, Key } kind;
    Vec2 position;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
};

struct State {
    std::mutex mutex;  // backends may queue from an event thread
    std::vector<Event> queue;
    // Down and up can both be true in one frame, when a press and its release arrive together.
    bool held = false, down = false, up = false;
    Vec2 pointer;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
};

State& S() {
    static State s;
    return s;
}

// Indexed by KeyCode value, so the order must follow the enum. The assertion below checks only the
// count, not the order.
constexpr const char* kNames[] = {
    "None", "Space", "Escape", "Return", "Backspace", "Tab", "Delete", "LeftArrow", "RightArrow",
    "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "RightAlt", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12"};
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));

// The casts to unsigned char matter: std::tolower is undefined for negative char values other than
// EOF.
bool SameIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // A bare digit is shorthand for the number row: "7" gives Alpha0 + 7, which is Alpha7. This
    // relies on the ten Alpha codes being consecutive.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    if (SameIgnoreCase(name, "Enter")) return KeyCode::Return;
    if (SameIgnoreCase(name, "Esc")) return KeyCode::Escape;
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (SameIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    // A negative value becomes a huge index after the cast, so one bounds test covers both ends.
    auto i = static_cast<size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "None";
}

// Only button 0 is tracked; any other number reads as not pressed.
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0}; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // An index out of range yields a default Touch instead of reading past the list.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// The key is the array index, so it must be below KeyCode::Count.
bool Input::GetKeyDown(KeyCode key) { return S().keyDown[static_cast<size_t>(key)]; }
bool Input::GetKey(KeyCode key) { return S().keyHeld[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().keyUp[static_cast<size_t>(key)]; }
// A pointer press counts as a key here too.
bool Input::anyKeyDown() {
    for (bool d : S().keyDown)
        if (d) return true;
    return S().down;
}

void Input::QueuePointerMove(Vec2 position) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back({Event::Move, position});
}

void Input::QueuePointerButton(bool down, Vec2 position) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back({Event::Button, position, down});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    std::lock_guard lock(S().mutex);
    Event e{Event::TouchEv, position};
    e.finger = fingerId;
    e.phase = phase;
    S().queue.push_back(e);
}

void Input::QueueKey(KeyCode key, bool down) {
    std::lock_guard lock(S().mutex);
    Event e{Event::Key, {}, down};
    e.key = key;
    S().queue.push_back(e);
}

void Input::BeginFrame() {
    State& s = S();
    std::vector<Event> events;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short. Events queued after this point wait for the next frame.
        events.swap(s.queue);
    }
    // Clear last frame's changes before the replay sets new ones; held states stay.
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Touches that ended last frame go away; the rest become stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Move: s.pointer = e.position; break;
            case Event::Button:
                // A button event carries its own position, so the pointer is right even when no
                // move came first.
                s.pointer = e.position;
                // Only a change of state counts, so a second press while held sets nothing. Held
                // is updated last because both tests need its old value. Press and release in one
                // frame leave down and up true, held false.
                if (e.down && !s.held) s.down = true;
                if (!e.down && s.held) s.up = true;
                s.held = e.down;
                break;
            // Touch events change neither the pointer nor the button state.
            case Event::TouchEv: {
                Touch* found = nullptr;
                for (auto& t : s.touches)
                    if (t.fingerId == e.finger) found = &t;
                // An unknown finger starts a new entry whatever its phase, with no movement yet.
                if (!found) {
                    s.touches.push_back({e.finger, e.position, {}, e.phase});
                } else {
                    // The difference must be taken before the old position is overwritten.
                    found->deltaPosition = e.position - found->position;
                    found->position = e.position;
                    found->phase = e.phase;
                }
                break;
            }
            case Event::Key: {
                auto i = static_cast<size_t>(e.key);
                // Repeated down events for a key already held, such as keyboard auto-repeat, don't
                // set keyDown again.
                if (e.down && !s.keyHeld[i]) s.keyDown[i] = true;
                if (!e.down && s.keyHeld[i]) s.keyUp[i] = true;
                s.keyHeld[i] = e.down;
                break;
            }
        }
    }
}

// Held keys are dropped without an up change, and a release arriving afterwards gives none either,
// since the key no longer counts as held. Events still queued are discarded.
void Input::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    s.held = s.down = s.up = false;
    s.pointer = {};
    s.touches.clear();
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
}

}  // namespace engine
