#pragma once
// PhotoHints: one of episode 2's photos (added to it by the photo holder). A tap on the photo
// enlarges it ("play" on its animator) and the next tap shrinks it again; each tap logs
// "OnMouseDown".

#include "engine/core/Component.h"

namespace cellbreak::episodes {

class PhotoHints : public engine::Component {
public:
    bool photoOpen = false;

    void OnMouseDown() override;
};

}  // namespace cellbreak::episodes
