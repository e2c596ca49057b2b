/*
 * Keeps one process-wide list of ad windows and closes the one that is up by simulated input.
 * Queries go through All, which first drops entries whose engine object is gone, and Showing picks
 * the first listed window that reports itself up. Close drives the frames itself through the
 * caller's step: it waits for the control, presses, releases, then checks the result. CloseShowing
 * and the hook only translate its outcome.
 */
#include "ads/FullscreenAdWindows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

struct Entry {
    IFullscreenAdWindow* window = nullptr;
    engine::Ref<engine::Object> object;
    // Tells a window that never was an engine object from one whose object was destroyed; the weak
    // reference is empty in both cases, but only the second is dead.
    bool isObject = false;
    bool Alive() const { return window && (!isObject || object.Get() != nullptr); }
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void Prune() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.Alive(); });
}

}  // namespace

void FullscreenAdWindows::Add(IFullscreenAdWindow* window) {
    if (!window) return;
    // Dead entries go first, so a new window created at a destroyed one's address is not mistaken
    // for a duplicate.
    Prune();
    for (const Entry& e : Entries())
        if (e.window == window) return;
    Entry entry;
    entry.window = window;
    auto* object = dynamic_cast<engine::Object*>(window);
    entry.isObject = object != nullptr;
    entry.object = object;
    Entries().push_back(entry);
}

void FullscreenAdWindows::Remove(IFullscreenAdWindow* window) {
    std::erase_if(Entries(), [window](const Entry& e) { return e.window == window; });
}

std::vector<IFullscreenAdWindow*> FullscreenAdWindows::All() {
    Prune();
    // A separate list, so callers can loop over it while windows register or unregister.
    std::vector<IFullscreenAdWindow*> out;
    for (const Entry& e : Entries()) out.push_back(e.window);
    return out;
}

IFullscreenAdWindow* FullscreenAdWindows::Showing() {
    for (IFullscreenAdWindow* window : All())
        if (window->IsFullscreenWindowShowing()) return window;
    return nullptr;
}

FullscreenAdWindows::CloseOutcome FullscreenAdWindows::Close(const std::function<void()>& step,
                                                             int fps, float maxSeconds) {
    CloseOutcome outcome;
    IFullscreenAdWindow* window = Showing();
    if (!window) return outcome;
    outcome.wasUp = true;
    if (!step) {
        outcome.failure = "ad close: no way to run frames";
        return outcome;
    }
    auto framesFor = [fps](float seconds) {
        // Rounds up and treats fps below 1 as 1, so a positive time gives at least one frame: 0.5
        // s at 60 fps is 30 frames, at 0 fps it is 1.
        return static_cast<int>(std::ceil(seconds * static_cast<float>(std::max(fps, 1))));
    };
    int maxFrames = framesFor(maxSeconds);
    for (int i = 0; i < maxFrames; ++i) {
        // The window may go away by itself meanwhile (a network closing its own ad).
        window = Showing();
        // A window that left without a press counts as closed: wasUp stays true and failure stays
        // empty.
        if (!window) return outcome;
        if (window->IsCloseControlReady()) break;
        step();
    }
    // Looked up once more, because the last step of the loop may have changed which window is up,
    // or made the control ready.
    window = Showing();
    if (!window) return outcome;
    engine::GameObject* control = window->CloseControl();
    if (!window->IsCloseControlReady() || !control) {
        outcome.failure = "expected the close control of the window to become usable within " +
                          std::to_string(static_cast<int>(maxSeconds)) + " s, got it still off";
        return outcome;
    }
    auto* rect = control->GetComponent<engine::RectTransform>();
    if (!rect) {
        outcome.failure = "ad close: the close control '" + control->name() + "' has no screen rectangle";
        return outcome;
    }
    // Named now: the press may take the window and its control away.
    auto* object = dynamic_cast<engine::Object*>(window);
    auto* component = dynamic_cast<engine::Component*>(window);
    std::string name = component ? component->gameObject().name() : std::string("?");
    std::string controlName = control->name();
    engine::Ref<engine::Object> alive(object);

    engine::Vec2 point = rect->ScreenRect().center();
    engine::Input::QueuePointerMove(point);
    engine::Input::QueuePointerButton(true, point);
    // Press and release each get their own frame, so the game sees the button go down before it
    // comes up.
    step();
    engine::Input::QueuePointerButton(false, point);
    step();
    auto stillUp = [&] {
        // Tested before the lookup so that a destroyed engine window counts as closed. For other
        // windows object is null, and being absent from the list means closed.
        if (object && !alive.Get()) return false;  // destroyed with its close
        for (IFullscreenAdWindow* w : All())
            if (w == window) return w->IsFullscreenWindowShowing();
        return false;
    };
    for (int i = 0, grace = framesFor(kCloseGrace); i < grace && stillUp(); ++i) step();
    if (stillUp())
        outcome.failure = "expected the window '" + name + "' closed by one press on '" +
                          controlName + "', got it still up";
    auto reporting = [] {
        for (IFullscreenAdWindow* w : All())
            if (w->IsReportingClose()) return true;
        return false;
    };
    // Counts a new maxFrames, separate from the wait for the control; running out here sets no
    // failure.
    for (int i = 0; i < maxFrames && reporting(); ++i) step();
    return outcome;
}

bool FullscreenAdWindows::CloseShowing(const std::function<void()>& step, int fps,
                                       float maxSeconds) {
    CloseOutcome outcome = Close(step, fps, maxSeconds);
    if (!outcome.failure.empty()) engine::Log::Error(outcome.failure);
    return outcome.wasUp && outcome.failure.empty();
}

std::function<std::string()> FullscreenAdWindows::MakeAdCloseHook(std::function<void()> step,
                                                                  int fps) {
    return [step = std::move(step), fps] { return Close(step, fps).failure; };
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
