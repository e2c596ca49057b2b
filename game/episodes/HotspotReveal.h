#pragma once
// HotspotReveal: what in a game view answers a tap now, shown on request and under the mouse.
//
// The objects are read from the mechanisms that already decide taps, never from a table of its
// own: the arrows of the episode's navigation graph whose condition holds, the items the pick-up
// members still take, and the targets on which the selected inventory item would be used. Only
// objects on the screen count (one moved out of reach at x = -100 does not). Nothing else is
// revealed: a lock's own buttons and pins, and which item a target wants, stay the player's to
// find.
//
// Reveal (the button "Reveal" beside the hint button, or the key H) outlines them for two
// seconds of real time; the outlines follow the view meanwhile (an item taken loses its
// outline) and then go, so the view is still again. A reveal is logged ("Hotspots: A, B" when
// it starts, "Hotspots hidden" when it ends). While the game is paused nothing answers a tap,
// so a reveal then shows nothing.
//
// Every frame the mouse cursor (engine/core/Cursor.h) becomes the hand over one of these
// objects or over an interface button, and the arrow elsewhere.
//
// It lives on the pause controller, which every game view of the three episodes has, and goes
// with it. Does not: change any key, any tap's outcome or the time scale.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"

namespace cellbreak::episodes {

class HotspotReveal : public engine::Component {
public:
    // Seconds of real time the outlines stay.
    static constexpr float kRevealSeconds = 2.0f;

    // Starts (or restarts) a reveal; nothing while the game is paused.
    void Reveal();
    // A reveal is showing.
    bool revealing() const { return _revealing; }
    // The objects outlined in this frame (empty when no reveal shows).
    const std::vector<engine::Ref<engine::GameObject>>& outlined() const { return _outlined; }

    // Appends every object of the view that answers a tap now (see above).
    static void Hotspots(std::vector<engine::GameObject*>& out);
    // The object's box on the screen (pixels, bottom-left origin), if it is on the screen.
    static std::optional<engine::Rect> ScreenBox(const engine::GameObject* obj);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void Draw(std::vector<engine::DrawItem>& items);
    void End();

    std::vector<engine::Ref<engine::GameObject>> _outlined;
    std::vector<engine::GameObject*> _scratch;
    double _until = 0;
    bool _revealing = false;
};

}  // namespace cellbreak::episodes
