#pragma once
// A button of the interface that lets the user change the consent choice: it is active only
// while the consent service says a revoke button is needed (re-checked on every update of the
// consent state), and a click opens the consent form again.

#include "consent/IConsentService.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VantaSubmodules::VantaCommon::ConsentService {

class ConsentRevokeButton : public engine::Component {
public:
    // Injection.
    void Construct(IConsentService* consentService) { _consentService = consentService; }
    // Subscribes UpdateButton, runs it once and adds OnClick_Revoke to the object's button.
    void Start() override;
    void OnDestroy() override;
    // Activates the object exactly when a revoke button is needed.
    void UpdateButton();
    void OnClick_Revoke();

    static void Describe(engine::TypeBuilder<ConsentRevokeButton>& t);

private:
    IConsentService* _consentService = nullptr;
    engine::Event<>::Token _token = 0;
};

}  // namespace VantaSubmodules::VantaCommon::ConsentService
