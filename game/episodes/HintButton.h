#pragma once
// HintButton: the hint button of a puzzle. Its click hands the hint picture to the hint dialog
// and opens the dialog's offer for this hint number (the dialog charges a rewarded video). Every
// frame, once the puzzle is solved ("HintUsed" + number reads 1) the button hides for good;
// only a new game brings it back.

#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace cellbreak::episodes {

class HintButton : public engine::Component {
public:
    // 1 to 10: selects the flag "HintUsed" + number and the dialog's hint.
    int hintNumber = 0;
    // The solution picture the dialog shows.
    std::shared_ptr<engine::Sprite> hintPicture;

    // Bound to the button: sets the dialog's picture, then OpenWindow(hintNumber).
    void OpenHint();

    void Update() override;
};

}  // namespace cellbreak::episodes
