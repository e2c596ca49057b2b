#pragma once
// PhotoHints: one of episode 2's photos (added to it by the photo holder). A tap on the photo
// enlarges it ("play" on its animator); while it is enlarged it covers the game, so the next
// press, wherever it lands, only shrinks it again and reaches nothing beneath. Each of these taps
// logs "OnMouseDown".

#include "engine/core/Component.h"
#include "engine/core/Taps.h"

namespace cellbreak::episodes {

class PhotoHints : public engine::Component {
public:
    bool photoOpen = false;

    void OnMouseDown() override;
    void Update() override;
    void OnDisable() override;

private:
    void Shrink();
    engine::TapCover _cover;
    long long _openedFrame = -1;
};

}  // namespace cellbreak::episodes
