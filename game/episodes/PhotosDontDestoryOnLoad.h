#pragma once
// PhotosDontDestoryOnLoad: the holder of episode 2's two photos (object "Photos", children
// "Photo1" and "Photo2"). The first holder of the episode registers itself, gives each photo a
// box collider and a PhotoHints (a tap enlarges it) and survives scene loads; later copies (every
// view carries one) remove themselves. The episode's inventory shows and hides the photos by
// their keys. The pause panel's Menu destroys the holder; so does the first scene outside the
// episode, like the inventory.

#include "engine/core/Component.h"

namespace cellbreak::episodes {

class PhotosDontDestoryOnLoad : public engine::Component {
public:
    // The live holder's object, or nullptr.
    static engine::GameObject* photosGO();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _registered = false;
};

}  // namespace cellbreak::episodes
