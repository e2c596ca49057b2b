/*
 * Puts one consent implementation behind a service and forwards calls to it. Construct creates the
 * implementation and must run before Initialize, which resolves the helpers and starts the flow.
 * Until then queries answer no, and actions only log an error.
 */
#include "consent/ConsentService.h"

#include "consent/AdmobConsentImplementation.h"
#include "engine/di/Container.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/IMainThreadExecutor.h"
#include "screen/StringXts.h"

namespace VantaSubmodules::VantaCommon::ConsentService {

using cellbreak::screen::StringXts;

// The one place that picks the concrete implementation.
std::unique_ptr<IConsentImplementation> ConsentImplementation::Create() {
    return std::make_unique<AdmobConsentImplementation>();
}

void ConsentService::Construct(engine::di::Container* container) {
    _container = container;
    _implementation = ConsentImplementation::Create();
}

void ConsentService::Initialize() { InitConsent(); }

void ConsentService::InitConsent() {
    if (!_implementation) {
        StringXts::LogEditor(NO_IMPLEMENTATION_ERROR);
        return;
    }
    // Both stay null without a container, and Init is called all the same.
    Framework::IMainThreadExecutor* executor = nullptr;
    Framework::GlobalCoroutinePlayer* host = nullptr;
    if (_container) {
        executor = _container->Resolve<Framework::IMainThreadExecutor>();
        host = _container->Resolve<Framework::GlobalCoroutinePlayer>();
    }
    _implementation->Init(executor, host);
}

// Returns 0 when there is nothing to subscribe to, which callers can take as "no subscription".
// The token belongs to the implementation's own event, so removal must reach the same
// implementation.
engine::Event<>::Token ConsentService::AddOnUpdate(engine::Event<>::Handler handler) {
    return _implementation ? _implementation->OnUpdateStatus().Add(std::move(handler)) : 0;
}

void ConsentService::RemoveOnUpdate(engine::Event<>::Token token) {
    if (_implementation) _implementation->OnUpdateStatus().Remove(token);
}

bool ConsentService::IsNeedRevokeButton() const {
    return _implementation && _implementation->IsNeedRevokeButton();
}

void ConsentService::Revoke() {
    if (!_implementation) {
        StringXts::LogEditor(NO_IMPLEMENTATION_ERROR);
        return;
    }
    _implementation->Revoke();
}

}  // namespace VantaSubmodules::VantaCommon::ConsentService
