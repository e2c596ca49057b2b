#pragma once
// ConsentCheatPanel: the consent flow step by step. At start and then every second of real time
// it shows its active view with the service's need for this store and the implementation's
// debug status, or its inactive view when there is no implementation; its buttons reset,
// revoke, update, load and show the form on the implementation (nothing without one).

#include "devtools/BaseCheatPanel.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace VantaSubmodules::VantaCommon::ConsentService {
class IConsentService;
class IConsentServiceDebug;
}  // namespace VantaSubmodules::VantaCommon::ConsentService

namespace engine {
class Text;
}

namespace Vanta_common::Cheats {

class ConsentCheatPanel : public BaseCheatPanel {
public:
    engine::Ref<engine::Text> _status;
    engine::Ref<engine::GameObject> _activeView;
    engine::Ref<engine::GameObject> _unactiveView;

    void Construct(VantaSubmodules::VantaCommon::ConsentService::IConsentService* consentService,
                   VantaSubmodules::VantaCommon::ConsentService::IConsentServiceDebug* consentDebug);
    void Start() override;
    // Shows the views and the status as they are now.
    void Refresh();
    void OnClick_Reset();
    void OnClick_Revoke();
    void OnClick_Update();
    void OnClick_LoadForm();
    void OnClick_ShowForm();

private:
    engine::Routine RefreshEverySecond();
    VantaSubmodules::VantaCommon::ConsentService::IConsentService* _consentService = nullptr;
    VantaSubmodules::VantaCommon::ConsentService::IConsentServiceDebug* _consentDebug = nullptr;
};

}  // namespace Vanta_common::Cheats
