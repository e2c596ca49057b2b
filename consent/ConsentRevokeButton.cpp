/*
 * Ties a button's visibility and click to the consent service. Start subscribes and sets the first
 * state, later updates re-evaluate it, and OnDestroy unsubscribes. Construct must supply the
 * service before Start, and without one the object hides itself.
 */
#include "consent/ConsentRevokeButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace VantaSubmodules::VantaCommon::ConsentService {
namespace {

const engine::Register<ConsentRevokeButton> kRegister("ConsentRevokeButton", &ConsentRevokeButton::Describe);

}  // namespace

void ConsentRevokeButton::Describe(engine::TypeBuilder<ConsentRevokeButton>& t) {
    t.Construct(&ConsentRevokeButton::Construct);
    t.Method("OnClick_Revoke", &ConsentRevokeButton::OnClick_Revoke);
}

void ConsentRevokeButton::Start() {
    if (_consentService) {
        engine::Ref<ConsentRevokeButton> self(this);
        // The callback holds an engine reference and checks it, so a call after the component is
        // gone does nothing.
        _token = _consentService->AddOnUpdate([self] {
            if (ConsentRevokeButton* b = self.Get()) b->UpdateButton();
        });
    }
    // The subscription reports only later changes, so the present state is applied here.
    UpdateButton();
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<ConsentRevokeButton> self(this);
        button->onClick.AddListener([self] {
            if (ConsentRevokeButton* b = self.Get()) b->OnClick_Revoke();
        });
    }
}

void ConsentRevokeButton::OnDestroy() {
    // Token 0 means no subscription was made.
    if (_consentService && _token) _consentService->RemoveOnUpdate(_token);
}

void ConsentRevokeButton::UpdateButton() {
    bool need = _consentService && _consentService->IsNeedRevokeButton();
    if (gameObject().activeSelf() != need) gameObject().SetActive(need);
}

void ConsentRevokeButton::OnClick_Revoke() {
    if (_consentService) _consentService->Revoke();
}

}  // namespace VantaSubmodules::VantaCommon::ConsentService
