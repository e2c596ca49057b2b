/*
 * Turns the mouse or first touch into press, release, click and drag calls on UI components. A
 * pre-update hook runs ProcessFrame, which finds the topmost raycast target under the pointer and
 * drives Press, Move and Release from it. Press looks up the hierarchy for the objects that handle
 * the press and the drag and remembers them in one shared PointerState, so later events reach them
 * wherever the pointer has moved. The hook is installed on demand, once per engine.
 */
#include "engine/ui/UiEvents.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiScene.h"

namespace engine {
namespace {

// Lives as long as the hook that holds it, that is as long as the engine it was installed in.
struct InstallToken {};

// One pointer's press, from Press to Release. The objects are held as Refs and fetched again in
// later frames, since they may be destroyed while the press is held.
struct PointerState {
    std::weak_ptr<InstallToken> installed;
    bool down = false;  // a press is being tracked
    bool eligibleForClick = false;
    bool dragging = false;
    Ref<GameObject> press;     // handler that took the press (down, or click when none)
    Ref<GameObject> drag;      // drag handler under the press
    Ref<GameObject> pressHit;  // raycast target the press landed on
    Vec2 pressPosition;
    Vec2 lastPosition;
    long long overFrame = -1;  // frame the over-UI answer below belongs to
    bool overUi = false;
};

PointerState& S() {
    static PointerState s;
    return s;
}

// The result is a GameObject, not an element, so it does not point into the list, which callers
// pass as a temporary.
GameObject* Topmost(const std::vector<UiScene::Element>& elements, Vec2 screen) {
    const UiScene::Element* best = nullptr;
    for (const auto& e : elements) {
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || !e.screenRect.Contains(screen))
            continue;
        if (!best || UiScene::Above(e, *best)) best = &e;
    }
    return best ? &best->graphic->gameObject() : nullptr;
}

bool Takes(Component* c, IPointerHandler::Event event, IPointerHandler** out) {
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) return false;
    auto* h = dynamic_cast<IPointerHandler*>(c);
    if (!h || !(h->HandledPointerEvents() & event)) return false;
    if (out) *out = h;
    return true;
}

// First object from obj upwards with a live component taking event.
GameObject* HandlerOf(GameObject* obj, IPointerHandler::Event event) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (Takes(c.get(), event, nullptr)) return &t->gameObject();
    return nullptr;
}

// Sends event to every live component of obj taking it.
void Send(GameObject* obj, IPointerHandler::Event event, const PointerEventData& data) {
    if (!obj || obj->IsDestroyed()) return;
    Engine& engine = Engine::Get();
    // Handlers may add components; index, do not iterate.
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        IPointerHandler* h = nullptr;
        if (!Takes(c, event, &h)) continue;
        engine.SafeCall(c, "a UI pointer event", [&] {
            switch (event) {
                case IPointerHandler::Down:
                    h->OnPointerDown(data);
                    break;
                case IPointerHandler::Up:
                    h->OnPointerUp(data);
                    break;
                case IPointerHandler::Click:
                    h->OnPointerClick(data);
                    break;
                case IPointerHandler::Drag:
                    // Begin and continue share the Drag event; the dragging flag, still false on
                    // the first send, tells them apart.
                    if (!data.dragging)
                        h->OnBeginDrag(data);
                    else
                        h->OnDrag(data);
                    break;
            }
        });
        if (obj->IsDestroyed()) return;
    }
}

// Send picks between begin and continue for the Drag event, so the end of a drag needs its own
// loop.
void SendEndDrag(GameObject* obj, const PointerEventData& data) {
    if (!obj || obj->IsDestroyed()) return;
    Engine& engine = Engine::Get();
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        IPointerHandler* h = nullptr;
        if (Takes(c, IPointerHandler::Drag, &h))
            engine.SafeCall(c, "a UI pointer event", [&] { h->OnEndDrag(data); });
        if (obj->IsDestroyed()) return;
    }
}

// Snapshots the shared state, so order matters: Press sets the positions first and gets a zero
// delta, while Move updates lastPosition last.
PointerEventData Data(Vec2 position, GameObject* hit) {
    PointerState& s = S();
    PointerEventData d;
    d.position = position;
    d.pressPosition = s.pressPosition;
    d.delta = position - s.lastPosition;
    d.hit = hit;
    d.pressHit = s.pressHit.Get();
    d.dragging = s.dragging;
    return d;
}

void Press(Vec2 position, GameObject* hit) {
    PointerState& s = S();
    s.down = true;
    s.eligibleForClick = true;
    s.dragging = false;
    s.pressPosition = position;
    s.lastPosition = position;
    s.pressHit = hit;
    s.press = nullptr;
    s.drag = nullptr;
    if (!hit) return;
    PointerEventData data = Data(position, hit);
    // A Down handler wins even if a Click handler sits nearer; Click is searched only when no Down
    // handler exists up the chain.
    GameObject* press = HandlerOf(hit, IPointerHandler::Down);
    if (press)
        Send(press, IPointerHandler::Down, data);
    else
        press = HandlerOf(hit, IPointerHandler::Click);
    s.press = press;
    s.drag = HandlerOf(hit, IPointerHandler::Drag);
}

void Move(Vec2 position, GameObject* hit) {
    PointerState& s = S();
    GameObject* drag = s.drag.Get();
    if (!drag || position == s.lastPosition) return;
    if (!s.dragging) {
        IPointerHandler* h = nullptr;
        bool threshold = true;
        // One handler that declines the threshold is enough to start the drag on any movement.
        for (auto& c : drag->components())
            if (Takes(c.get(), IPointerHandler::Drag, &h))
                threshold = threshold && h->UseDragThreshold();
        Vec2 moved = position - s.pressPosition;
        // Returning leaves lastPosition alone, so movement below the threshold accumulates into
        // the delta of the begin call.
        if (threshold && std::hypot(moved.x, moved.y) < UiEvents::kDragThreshold) return;
        Send(drag, IPointerHandler::Drag, Data(position, hit));  // begin
        // Set after the begin call, which must see dragging as false.
        s.dragging = true;
        // A drag taken by another object than the press cancels the press.
        if (GameObject* press = s.press.Get(); press && press != drag) {
            // With press cleared below, Release sends neither a second Up nor a click. An object
            // taking both Down and Drag keeps its press.
            Send(press, IPointerHandler::Up, Data(position, hit));
            s.press = nullptr;
            s.eligibleForClick = false;
        }
    }
    // Fetched again because the begin handler may have destroyed the object.
    Send(s.drag.Get(), IPointerHandler::Drag, Data(position, hit));
    s.lastPosition = position;
}

void Release(Vec2 position, GameObject* hit) {
    PointerState& s = S();
    PointerEventData data = Data(position, hit);
    GameObject* press = s.press.Get();
    if (press) Send(press, IPointerHandler::Up, data);
    // A click needs the pointer to end over the pressed object or its children: the nearest Click
    // handler above hit must be the press object.
    GameObject* click = HandlerOf(hit, IPointerHandler::Click);
    if (press && s.eligibleForClick && press == click && !press->IsDestroyed())
        Send(press, IPointerHandler::Click, data);
    if (s.dragging) SendEndDrag(s.drag.Get(), data);
    s.down = s.dragging = s.eligibleForClick = false;
    s.press = s.drag = s.pressHit = nullptr;
}

bool PointerHeld() {
    if (Input::GetMouseButton(0)) return true;
    if (Input::touchCount() == 0) return false;
    TouchPhase p = Input::GetTouch(0).phase;
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}

}  // namespace

void UiEvents::EnsureInstalled() {
    Engine* engine = Engine::Current();
    PointerState& s = S();
    // The token expires when its engine drops the hook, so a later engine installs again and
    // starts with fresh state.
    if (!engine || !s.installed.expired()) return;
    auto token = std::make_shared<InstallToken>();
    s = PointerState{};
    s.installed = token;
    engine->AddPreUpdateHook([token] { UiEvents::ProcessFrame(); });
}

void UiEvents::ProcessFrame() {
    PointerState& s = S();
    Vec2 position = Taps::PointerScreen();
    GameObject* hit = Topmost(UiScene::Collect(), position);
    s.overFrame = Time::frameCount();
    s.overUi = hit != nullptr;

    bool pressed = Taps::PointerDownThisFrame();  // the UI sees presses on covering windows too
    bool held = PointerHeld();
    // The old press must finish first, since Press overwrites its handlers.
    if (pressed && s.down) Release(position, hit);  // released and pressed again within one frame
    if (pressed) Press(position, hit);
    if (s.down && held) Move(position, hit);
    // A press and release within one frame runs Press and then this line, so a quick tap can still
    // click.
    if (s.down && !held) Release(position, hit);
    if (!s.down) s.lastPosition = position;
}

bool UiEvents::IsPointerOverUi() {
    PointerState& s = S();
    // Reuses this frame's answer; if ProcessFrame has not yet run in the frame, the hit test is
    // done now.
    if (!s.installed.expired() && s.overFrame == Time::frameCount()) return s.overUi;
    return HitTest(Taps::PointerScreen()) != nullptr;
}

GameObject* UiEvents::HitTest(Vec2 screen) {
    if (!Engine::Current()) return nullptr;
    return Topmost(UiScene::Collect(), screen);
}

GameObject* UiEvents::pressedObject() {
    return S().down ? S().press.Get() : nullptr;
}

}  // namespace engine
