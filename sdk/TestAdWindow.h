#pragma once
// The test ads the stand-in SDKs put on screen, as test ads look on a phone: a full-screen
// window (interstitial, rewarded video, app open) with the network's name, a countdown and a
// close control that works once the countdown has run out, or a banner strip across the top or
// bottom of the screen. Each window is a UI canvas on its own object that survives scene loads
// and draws above everything else; the countdown runs in real time, so it goes on while the
// game is paused.
//
// While a full-screen window is up it covers the game (engine::TapCover, engine/core/Taps.h):
// presses on it reach no world object; a banner strip covers only where it lies while it is
// visible. The stand-in that opens a window owns it: it is told when the player closes it (main
// thread) and destroys it. Main thread only. No text other than the network's brand name and digits is
// drawn, so nothing needs translating.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Taps.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class TestAdWindow : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded, AppOpen, Banner, ConsentForm };

    // Opens a full-screen test ad of the network; onClosed runs once when its close control is
    // pressed (the window is gone by then).
    static TestAdWindow* OpenFullscreen(const std::string& network, Kind kind,
                                        float closeAfterSeconds, std::function<void()> onClosed);
    // Opens a banner strip of height pixels (at least 1), hidden until SetVisible(true).
    static TestAdWindow* OpenBanner(const std::string& network, bool top, float heightPixels);
    // Opens the consent stand-in's form: a full-screen window with an accept control
    // ("ConsentAccept", a tick) and a decline control ("ConsentDecline", a cross); onAnswer runs
    // once with the choice (the window is gone by then).
    static TestAdWindow* OpenConsentForm(std::function<void(bool accepted)> onAnswer);
    // Every open window, in opening order.
    static std::vector<TestAdWindow*> All();
    // Closes of full-screen ads whose answers the SDKs have not delivered yet (any thread).
    static int ClosesInFlight();
    static void AddCloseInFlight(int delta);
    // The first open full-screen ad (not the consent form); nullptr when none.
    static TestAdWindow* ShowingFullscreen();

    Kind kind() const { return _kind; }
    const std::string& network() const { return _network; }
    // The close control works now.
    bool IsCloseReady() const;
    // The close control's object (a UI button); nullptr for banners.
    engine::GameObject* CloseControl() const;
    // Seconds until the close control works (0 once it does).
    float SecondsLeft() const { return _secondsLeft; }
    // Shows or hides a banner strip.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The strip's size in pixels (banners).
    engine::Vec2 SizePixels() const { return _size; }
    // Removes the window without calling onClosed.
    void Dismiss();
    // Presses the close control as the player would: closes the window when the control works
    // (developer tools, stress tests).
    void PressClose();

    void Update() override;
    void OnDestroy() override;

private:
    void Answer(bool accepted);
    void Build(bool top);

    Kind _kind = Kind::Interstitial;
    std::string _network;
    float _secondsLeft = 0;
    engine::Vec2 _size{0, 0};
    std::function<void()> _onClosed;
    std::function<void(bool)> _onAnswer;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::GameObject> _content;
    int _shownSecond = -1;
    engine::TapCover _cover;
};

}  // namespace sdk
