#include "ads/FullscreenAdWindows.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    std::vector<IFullscreenAdWindow*> out;
    for (const Entry& e : Entries()) out.push_back(e.window);
    return out;
}

IFullscreenAdWindow* FullscreenAdWindows::Showing() {
    for (IFullscreenAdWindow* window : All())
        if (window->IsFullscreenWindowShowing()) return window;
    return nullptr;
}

bool FullscreenAdWindows::CloseShowing(const std::function<void()>& step, int fps,
                                       float maxSeconds) {
    IFullscreenAdWindow* window = Showing();
    if (!window) return false;
    if (!step) {
        engine::Log::Error("ad close: no way to run frames");
        return false;
    }
    int maxFrames = static_cast<int>(std::ceil(maxSeconds * static_cast<float>(std::max(fps, 1))));
    for (int i = 0; i < maxFrames; ++i) {
        // The window may go away by itself meanwhile (a network closing its own ad).
        window = Showing();
        if (!window) return true;
        if (window->IsCloseControlReady()) break;
        step();
    }
    window = Showing();
    if (!window) return true;
    engine::GameObject* control = window->CloseControl();
    if (!window->IsCloseControlReady() || !control) {
        engine::Log::Error(
            "ad close: the close control of the window did not become usable within " +
            std::to_string(static_cast<int>(maxSeconds)) + " s");
        return false;
    }
    auto* rect = control->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("ad close: the close control '" + control->name() +
                           "' has no screen rectangle");
        return false;
    }
    engine::Vec2 point = rect->ScreenRect().center();
    engine::Input::QueuePointerMove(point);
    engine::Input::QueuePointerButton(true, point);
    step();
    engine::Input::QueuePointerButton(false, point);
    step();
    auto reporting = [] {
        for (IFullscreenAdWindow* w : All())
            if (w->IsReportingClose()) return true;
        return false;
    };
    for (int i = 0; i < maxFrames && reporting(); ++i) step();
    return true;
}

std::function<bool()> FullscreenAdWindows::MakeAdCloseHook(std::function<void()> step, int fps) {
    return [step = std::move(step), fps] { return CloseShowing(step, fps); };
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
