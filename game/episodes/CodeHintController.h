#pragma once
// CodeHintController: a small free hint window for a code: a question with Yes and No, and an
// answer with Ok. The scene opens it in question mode; Yes shows the answer; No or Ok brings
// the question back and closes the window, so the next opening starts with the question. No
// video, no saved state.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cellbreak::episodes {

class CodeHintController : public engine::Component {
public:
    // The window's buttons and its two texts (set in the scene).
    engine::Ref<engine::GameObject> Yes, No, Ok;
    engine::Ref<engine::GameObject> HintText, AnswerText;

    // Yes: the answer mode.
    void OpenHintWindow();
    // No and Ok: question mode again, then the window (this object) closes.
    void CloseHintWindow();
};

}  // namespace cellbreak::episodes
