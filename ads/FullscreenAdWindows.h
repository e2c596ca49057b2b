#pragma once
// The registry of full-screen ad and promotion windows, and the scripted "ad close" built on it.
// Main thread only. Entries that are engine objects are held weakly (a destroyed window drops
// out by itself); others must be removed by their owner.

#include <functional>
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

    // Scripted "ad close": when a window is up, runs frames with step until its close control
    // is ready (at most maxSeconds of frames at fps), then presses and releases the primary
    // button on the control's screen rectangle (one frame each), runs frames while a window is
    // still reporting its close (within the same limit) and returns true. Returns false
    // at once when no window is up, and false with an error line when the control never became
    // ready or has no screen rectangle.
    static bool CloseShowing(const std::function<void()>& step, int fps = 60,
                             float maxSeconds = 60);
    // A ScriptHooks::adClose for the executable: CloseShowing with that step and fps.
    static std::function<bool()> MakeAdCloseHook(std::function<void()> step, int fps = 60);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
