#pragma once
// The consent service: obtains the user's privacy consent for advertising through its
// implementation (ConsentImplementation::Create(): the consent SDK's flow). Bound at start as a
// single instance under all its interfaces and created eagerly; the container then calls
// Initialize, which starts the implementation's flow. The ads side does not go through this
// service: the AdMob adapter waits for the consent SDK's own can-request-ads flag.
//
// Order: Construct (keeps the container, creates the implementation) -> Initialize (resolves
// the main-thread executor and the routine host, starts the flow) -> queries, OnUpdate, Revoke.
// The two services are resolved at Initialize rather than at Construct, so the container's lazy
// bindings are still made only when something first needs them. Main thread only.

#include <memory>

#include "consent/IConsentService.h"
#include "engine/di/IInitializable.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::ConsentService {

class ConsentService : public IConsentService, public IConsentServiceDebug, public engine::di::IInitializable {
public:
    static constexpr const char* NO_IMPLEMENTATION_ERROR =
        "ConsentService: ConsentImplementation are not defined! Maybe something wrong!";

    // Injection: keeps the container and creates the implementation.
    void Construct(engine::di::Container* container);
    // InitConsent.
    void Initialize() override;

    engine::Event<>::Token AddOnUpdate(engine::Event<>::Handler handler) override;
    void RemoveOnUpdate(engine::Event<>::Token token) override;
    bool IsNeedForThisStore() const override { return true; }
    bool IsNeedRevokeButton() const override;
    void Revoke() override;
    IConsentImplementation* Implementation() override { return _implementation.get(); }

    // Replaces the implementation before Initialize (tests, the editor dummy).
    void SetImplementation(std::unique_ptr<IConsentImplementation> implementation) {
        _implementation = std::move(implementation);
    }

private:
    void InitConsent();

    engine::di::Container* _container = nullptr;
    std::unique_ptr<IConsentImplementation> _implementation;
};

// The factory of the implementation: the consent SDK's flow.
class ConsentImplementation {
public:
    static std::unique_ptr<IConsentImplementation> Create();
};

}  // namespace VantaSubmodules::VantaCommon::ConsentService
