/*
 * Shows the state of the consent implementation and offers buttons that drive it. Start refreshes
 * at once and then starts a coroutine that refreshes every second. The click handlers share one
 * pattern: fetch the implementation, call one method on it if there is one, then Refresh. Nothing
 * about the implementation is cached between calls.
 */
#include "devtools/ConsentCheatPanel.h"

#include "consent/IConsentService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace Vanta_common::Cheats {

namespace Consent = VantaSubmodules::VantaCommon::ConsentService;

static const engine::Register<ConsentCheatPanel> kConsentCheatPanel("ConsentCheatPanel", [](auto& t) {
    t.template Base<BaseCheatPanel>();
    t.Field("_status", &ConsentCheatPanel::_status);
    t.Field("_activeView", &ConsentCheatPanel::_activeView);
    t.Field("_unactiveView", &ConsentCheatPanel::_unactiveView);
    t.Method("OnClick_Reset", &ConsentCheatPanel::OnClick_Reset);
    t.Method("OnClick_Revoke", &ConsentCheatPanel::OnClick_Revoke);
    t.Method("OnClick_Update", &ConsentCheatPanel::OnClick_Update);
    t.Method("OnClick_LoadForm", &ConsentCheatPanel::OnClick_LoadForm);
    t.Method("OnClick_ShowForm", &ConsentCheatPanel::OnClick_ShowForm);
    t.Construct(&ConsentCheatPanel::Construct);
});

void ConsentCheatPanel::Construct(Consent::IConsentService* consentService, Consent::IConsentServiceDebug* consentDebug) {
    _consentService = consentService;
    _consentDebug = consentDebug;
}

void ConsentCheatPanel::Start() {
    Refresh();
    StartCoroutine(RefreshEverySecond());
}

engine::Routine ConsentCheatPanel::RefreshEverySecond() {
    while (true) {
        // The wait comes first because Start has already refreshed once.
        co_await engine::WaitForSecondsRealtime(1.0f);
        Refresh();
    }
}

void ConsentCheatPanel::Refresh() {
    // Asked for anew on each refresh, so an implementation that appears or goes away later
    // switches the two views.
    Consent::IConsentImplementation* impl = _consentDebug ? _consentDebug->Implementation() : nullptr;
    // Only a change of state touches an object.
    auto show = [](engine::GameObject* obj, bool on) {
        if (obj && obj->activeSelf() != on) obj->SetActive(on);
    };
    show(_activeView.Get(), impl != nullptr);
    show(_unactiveView.Get(), impl == nullptr);
    // Without an implementation the status text is left as it was, in addition to the views being
    // switched.
    if (!impl) return;
    if (engine::Text* status = _status.Get()) {
        // A missing consent service is shown as "False", the same as a store that needs no
        // consent.
        bool need = _consentService && _consentService->IsNeedForThisStore();
        std::string text = std::string("IsNeedForThisStore: ") + (need ? "True" : "False") + "\n" + impl->DebugStatus() + "\n";
        if (status->text != text) status->text = text;
    }
}

void ConsentCheatPanel::OnClick_Reset() {
    // The implementation is optional, so a tap without one only refreshes the views.
    if (auto* impl = _consentDebug ? _consentDebug->Implementation() : nullptr) impl->DebugReset();
    Refresh();
}

void ConsentCheatPanel::OnClick_Revoke() {
    if (auto* impl = _consentDebug ? _consentDebug->Implementation() : nullptr) impl->Revoke();
    Refresh();
}

void ConsentCheatPanel::OnClick_Update() {
    if (auto* impl = _consentDebug ? _consentDebug->Implementation() : nullptr) impl->DebugUpdate();
    Refresh();
}

void ConsentCheatPanel::OnClick_LoadForm() {
    if (auto* impl = _consentDebug ? _consentDebug->Implementation() : nullptr) impl->DebugLoadForm();
    Refresh();
}

void ConsentCheatPanel::OnClick_ShowForm() {
    if (auto* impl = _consentDebug ? _consentDebug->Implementation() : nullptr) impl->DebugShowForm();
    Refresh();
}

}  // namespace Vanta_common::Cheats
