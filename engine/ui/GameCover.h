#pragma once
// GameCover: makes the window it sits on cover the game, the scene-content form of TapCover
// (see engine/core/Taps.h, where the rule lives). While its object is active and the component
// enabled, presses on the window reach no world object: with fullScreen (the default) presses
// anywhere on the screen, otherwise only presses inside the object's own RectTransform (an ad
// banner's strip). The window's own UI keeps working. It draws nothing and changes no layout.

#include "engine/core/Component.h"
#include "engine/core/Taps.h"

namespace engine {

class GameCover : public Component {
public:
    // Covers the whole screen; false: only the object's screen rectangle (none without one).
    bool fullScreen = true;

    // Starts covering.
    void OnEnable() override;
    // Stops covering.
    void OnDisable() override;

    // The component covers the game now.
    bool covering() const { return _cover.active(); }

    // The area test of obj's own screen rectangle, for windows that hold a TapCover in code:
    // true while obj is active and its RectTransform contains the point.
    static TapCover::AreaTest OverRectOf(GameObject& obj);

private:
    TapCover _cover;
};

}  // namespace engine
