#pragma once
// The consent flow over the consent SDK (sdk/ump): at start it updates the consent
// information (retrying every 15 s of real time while that fails), then keeps a consent form
// loaded (retrying loads every 15 s), shows it once per run when the SDK says consent is
// Required, and after that keeps a fresh form for Revoke. Log lines are "AdmobConsentManager -
// " and the text. Answers of the SDK come on its thread and are handed to the main thread,
// where all fields change and all handlers run.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/BaseLogScript.h"
#include "consent/IConsentImplementation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/CoroutineHandle.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "sdk/ump/UserMessagingPlatform.h"

namespace VantaSubmodules::VantaCommon::ConsentService {

class AdmobConsentImplementation : public IConsentImplementation, public AdsService::BaseLogScript {
public:
    using Handler = std::function<void(bool success, std::optional<std::string> error)>;
    static constexpr float UPDATE_CONSENT_ERROR_DELAY = 15;
    static constexpr float LOAD_FORM_ERROR_DELAY = 15;

    AdmobConsentImplementation();

    engine::Event<>& OnUpdateStatus() override { return _onUpdateStatus; }
    // Status Obtained or Required.
    bool IsNeedRevokeButton() const override;
    // Keeps both and starts the start routine on the host.
    void Init(Framework::IMainThreadExecutor* executor, Framework::GlobalCoroutinePlayer* host) override;
    // ShowConsentForm without a handler.
    void Revoke() override { ShowConsentForm(nullptr); }
    std::string DebugStatus() const override;
    void DebugReset() override;
    void DebugUpdate() override { UpdateConsentInfo(nullptr); }
    void DebugLoadForm() override { LoadConsentForm(nullptr); }
    void DebugShowForm() override { ShowConsentForm(nullptr); }

    void UpdateConsentInfo(Handler onComplete);
    void LoadConsentForm(Handler onLoadConsentForm);
    void ShowConsentForm(Handler onShowConsentFrom);
    bool HasLoadedForm() const { return consentForm != nullptr; }

private:
    engine::Routine CorStart();
    // What SDK answers post through (made on the main thread): hands work to the main thread,
    // where it runs only while this object lives.
    struct Poster {
        std::weak_ptr<AdmobConsentImplementation*> weak;
        Framework::IMainThreadExecutor* executor = nullptr;
        void operator()(std::function<void(AdmobConsentImplementation&)> work) const;
    };
    Poster MainPoster() const { return Poster{_self, _executor}; }
    static std::string ErrorText(const sdk::ump::FormError& e);

    std::shared_ptr<sdk::ump::ConsentForm> consentForm;
    Framework::IMainThreadExecutor* _executor = nullptr;
    engine::Ref<Framework::GlobalCoroutinePlayer> _host;
    engine::Event<> _onUpdateStatus;
    Handler onUpdateConsentInfo, onLoadConsentForm, onShowConsentFrom;
    Framework::CoroutineHandle _corStart;
    bool _isShowedOnStart = false;
    std::shared_ptr<AdmobConsentImplementation*> _self;
};

// The stand-in used inside the development editor: no SDK, nothing asked.
class EditorDummyImplementation : public IConsentImplementation {
public:
    engine::Event<>& OnUpdateStatus() override { return _onUpdateStatus; }
    bool IsNeedRevokeButton() const override { return true; }
    void Init(Framework::IMainThreadExecutor*, Framework::GlobalCoroutinePlayer*) override { _onUpdateStatus.Raise(); }
    void Revoke() override;
    std::string DebugStatus() const override { return "Editor dummy!"; }
    void DebugReset() override {}
    void DebugUpdate() override {}
    void DebugLoadForm() override {}
    void DebugShowForm() override {}

private:
    engine::Event<> _onUpdateStatus;
};

}  // namespace VantaSubmodules::VantaCommon::ConsentService
