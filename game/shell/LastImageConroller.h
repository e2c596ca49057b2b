#pragma once
// LastImageConroller: the last picture of the story, in two states. The first press switches
// to the second picture; the second press leaves: to the rating scene "RateUs" for a player who
// has not rated or declined for good, else straight to the main menu with "SavedScene" deleted.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/IPointerHandler.h"

namespace cellbreak::shell {

class LastImageConroller : public engine::Component, public engine::IPointerHandler {
public:
    // The object whose image shows the picture, and the two pictures.
    engine::Ref<engine::GameObject> LastImageGO;
    std::shared_ptr<engine::Sprite> lastImage1, lastImage2;
    // 0 first picture, 1 second.
    int code = 0;

    // Switches the picture, then leaves.
    void OnPress();

    void Start() override;
    unsigned HandledPointerEvents() const override { return Down; }
    void OnPointerDown(const engine::PointerEventData&) override { OnPress(); }
};

}  // namespace cellbreak::shell
