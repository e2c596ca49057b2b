#pragma once
// A full-screen ad or promotion window as scripted play sees it: whether it is up, whether its
// close control works yet, and which object that control is. Windows add themselves to
// FullscreenAdWindows when they wake and remove themselves when destroyed; the script driver's
// "ad close" finds the window that is up there and taps its close control through real input,
// and fails the play when the window is still up after that one press. While it is up a window
// also covers the game (engine::TapCover or a GameCover component, engine/core/Taps.h), so
// presses on it reach no world object; being listed here does not do that by itself.

namespace engine {
class GameObject;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class IFullscreenAdWindow {
public:
    virtual ~IFullscreenAdWindow() = default;
    // The window is on screen now.
    virtual bool IsFullscreenWindowShowing() const = 0;
    // A tap on the close control now closes the window (it is shown, interactable, grown).
    virtual bool IsCloseControlReady() const = 0;
    // The object of the close control (a UI button with a RectTransform); nullptr when none.
    virtual engine::GameObject* CloseControl() const = 0;
    // The window was closed and its close is still on its way to the game (an ad network that
    // reports the close from its own thread); false for windows that report at once.
    virtual bool IsReportingClose() const { return false; }
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
