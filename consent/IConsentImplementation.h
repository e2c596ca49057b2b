#pragma once
// One way of obtaining the user's privacy consent, as the consent service drives it: Init
// starts its flow; OnUpdateStatus is raised whenever the consent information may have changed;
// the debug operations let developer tools drive the flow by hand. Main thread only.

#include <string>

#include "engine/core/Event.h"

namespace VantaSubmodules::VantaCommon::Framework {
class GlobalCoroutinePlayer;
class IMainThreadExecutor;
}  // namespace VantaSubmodules::VantaCommon::Framework

namespace VantaSubmodules::VantaCommon::ConsentService {

class IConsentImplementation {
public:
    virtual ~IConsentImplementation() = default;
    // Raised when the consent information was updated, a shown form was dismissed, or a reset.
    virtual engine::Event<>& OnUpdateStatus() = 0;
    // A revoke button should be offered (consent was asked for or given).
    virtual bool IsNeedRevokeButton() const = 0;
    // Starts the flow on the routine host.
    virtual void Init(Framework::IMainThreadExecutor* executor, Framework::GlobalCoroutinePlayer* host) = 0;
    // Shows the form again so the user can change the choice.
    virtual void Revoke() = 0;
    // Several lines describing the state, for developer tools.
    virtual std::string DebugStatus() const = 0;
    virtual void DebugReset() = 0;
    virtual void DebugUpdate() = 0;
    virtual void DebugLoadForm() = 0;
    virtual void DebugShowForm() = 0;
};

}  // namespace VantaSubmodules::VantaCommon::ConsentService
