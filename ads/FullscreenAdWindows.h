#pragma once
// The registry of full-screen ad and promotion windows, and the scripted "ad close" built on it.
// Main thread only. Entries that are engine objects are held weakly (a destroyed window drops
// out by itself); others must be removed by their owner.

#include <functional>
#include <string>
#include <vector>

#include "ads/IFullscreenAdWindow.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class FullscreenAdWindows {
public:
    // Adds a window (once; adding it again changes nothing).
    static void Add(IFullscreenAdWindow* window);
    // Removes a window; unknown windows are ignored.
    static void Remove(IFullscreenAdWindow* window);
    // The first registered window that is showing now; nullptr when none is up.
    static IFullscreenAdWindow* Showing();
    // The live registered windows, in order of registration.
    static std::vector<IFullscreenAdWindow*> All();

    // What a scripted close did: whether a window was up, and why it is still up ("" when it
    // closed, or when none was up).
    struct CloseOutcome {
        bool wasUp = false;
        std::string failure;
    };
    // Scripted "ad close": when a window is up, runs frames with step until its close control
    // is ready (at most maxSeconds of frames at fps), then presses and releases the primary
    // button on the control's screen rectangle (one frame each). The window must then be gone
    // (it gets up to kCloseGrace seconds of frames to go); if it is still up, or the control
    // never became ready or has no screen rectangle, the outcome says why. Then, within the
    // same limit, frames run while a window is still reporting its close (an ad network that
    // reports it from its own thread). Nothing happens when no window is up.
    static CloseOutcome Close(const std::function<void()>& step, int fps = 60,
                              float maxSeconds = 60);
    // Close, true when a window was up and the press closed it.
    static bool CloseShowing(const std::function<void()>& step, int fps = 60,
                             float maxSeconds = 60);
    // A ScriptHooks::adClose for the executable: Close with that step and fps, answering the
    // failure text ("" when no window is up afterwards).
    static std::function<std::string()> MakeAdCloseHook(std::function<void()> step, int fps = 60);

    // Seconds a window may take to go after the press on its close control.
    static constexpr float kCloseGrace = 0.5f;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
