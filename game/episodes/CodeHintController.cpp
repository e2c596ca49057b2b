/*
 * Switches a hint window between question and answer by toggling five scene objects. The mode is
 * stored nowhere else: it is simply which objects are active, so both methods must set all five.
 */
#include "game/episodes/CodeHintController.h"

#include "engine/core/Registry.h"

namespace cellbreak::episodes {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    // An unset reference is skipped, so a window lacking one of the parts still works.
    if (obj) obj->SetActive(on);
}
}  // namespace

void CodeHintController::OpenHintWindow() {
    Show(HintText, false);
    Show(AnswerText, true);
    Show(Yes, false);
    Show(No, false);
    Show(Ok, true);
}

void CodeHintController::CloseHintWindow() {
    // The question is restored before the window is deactivated, so the next opening needs no
    // reset.
    Show(HintText, true);
    Show(AnswerText, false);
    Show(Yes, true);
    Show(No, true);
    Show(Ok, false);
    gameObject().SetActive(false);
}

static const engine::Register<CodeHintController> kCodeHintController(
    "CodeHintController", [](engine::TypeBuilder<CodeHintController>& t) {
        t.Field("Yes", &CodeHintController::Yes);
        t.Field("No", &CodeHintController::No);
        t.Field("Ok", &CodeHintController::Ok);
        t.Field("HintText", &CodeHintController::HintText);
        t.Field("AnswerText", &CodeHintController::AnswerText);
        t.Method("OpenHintWindow", &CodeHintController::OpenHintWindow);
        t.Method("CloseHintWindow", &CodeHintController::CloseHintWindow);
    });

}  // namespace cellbreak::episodes
