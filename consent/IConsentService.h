#pragma once
// The consent service as the rest of the system sees it (IConsentService), and its debug view
// for developer tools (IConsentServiceDebug). Main thread only.

#include "consent/IConsentImplementation.h"
#include "engine/core/Event.h"

namespace VantaSubmodules::VantaCommon::ConsentService {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Adds / removes a handler raised when the consent state may have changed (ignored without
    // an implementation).
    virtual engine::Event<>::Token AddOnUpdate(engine::Event<>::Handler handler) = 0;
    virtual void RemoveOnUpdate(engine::Event<>::Token token) = 0;
    // Always true: every store of this build asks for consent.
    virtual bool IsNeedForThisStore() const = 0;
    // A revoke button should be shown; false without an implementation.
    virtual bool IsNeedRevokeButton() const = 0;
    // Opens the consent form again.
    virtual void Revoke() = 0;
};

class IConsentServiceDebug {
public:
    virtual ~IConsentServiceDebug() = default;
    // The implementation the service drives (nullptr when none).
    virtual IConsentImplementation* Implementation() = 0;
};

}  // namespace VantaSubmodules::VantaCommon::ConsentService
