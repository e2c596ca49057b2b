#pragma once
// ExternalCmdsService: the bridge between the application and a hosting web page.
//
// What it does: turns outgoing requests (language, domain, login state, login, rating) into calls
// of the page's script functions by name, through the engine's page host (engine/core/HostPage.h),
// and takes the page's calls into its object ("ExternalCmdsService") by method name, passing the
// answers to the kept callbacks and to OnExternalCmdRecieved.
// What it does not do: nothing subscribes to the event here; a build without a page host simply
// sends into nothing.
//
// Kept callbacks are not cleared after use: a later answer calls the same callback again, and a
// new request replaces it (the language subscribers only grow). Incoming text is untrusted: an
// unknown method, a missing or surplus argument, or an identifier outside the table logs one
// line and changes nothing. Main thread only. Bound lazily on its own object by the start-up
// bindings; created at start only when a page host is installed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/HostPage.h"
#include "framework/IExternalCmdsService.h"

namespace VantaSubmodules::VantaCommon::Framework {

class ExternalCmdsService : public engine::Component, public IExternalCmdsService {
public:
    // The object name under which the page addresses the bridge.
    static constexpr const char* kObjectName = "ExternalCmdsService";

    ExternalCmdsService();
    ~ExternalCmdsService() override;

    engine::Event<ExternalRecieveCmdId, std::string>& OnExternalCmdRecieved() override { return _onExternalCmdRecieved; }
    void Send(ExternalSendingCmdId cmdId) override;
    void GetAutentificationState(std::function<void(bool)> result) override;
    void TryToLogin(std::function<void(bool)> result) override;
    void GetRateAvailiableState(std::function<void(bool)> result) override;
    void ShowRateNativeDialog() override;
    void GetCurrentLang(std::function<void(std::string)> result) override;
    void GetCurrentDomain(std::function<void(std::string)> domain) override;

    // Incoming page calls (the page reaches them by name through OnPageCall).
    void Recieve(int cmdId);
    void Recieve(const std::string& cmdIdStr);
    void SetUserAutentificatedState(const std::string& result);
    void OnAutentificationClose(const std::string& result);
    void SetRateAvailiableState(const std::string& data);
    void RateAvailiable();
    void RateUnavailiable();
    void UserLogined();
    void UserUnlogined();
    void SetCurrentLanguage(const std::string& data);
    void SetDomain(const std::string& data);
    void SdkInited();
    void SdkIsNotInited();
    void OnAdsInterstitialOpen();
    void OnAdsInterstitialClose();
    void OnAdsInterstitialFailed();
    void OnAdsRewardOpen();
    void OnAdsRewardClose();
    void OnAdsRewardRecieved();
    void OnAdsRewardFailed(const std::string& data);

    // Dispatches one page call by method name; refuses (one log line) what the table lacks.
    void OnPageCall(std::string_view method, const engine::HostArgument& argument);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<ExternalRecieveCmdId, std::string> _onExternalCmdRecieved;
    std::function<void(bool)> _getAutentificationStateCallback;
    std::function<void(bool)> _tryToLoginCallback;
    std::function<void(bool)> _getRateAvailiableStateCallback;
    engine::Event<std::string> _getCurrentLangCallback;
    std::function<void(std::string)> currentDomainGeted;
    bool _receiving = false;  // registered with the page host
};

}  // namespace VantaSubmodules::VantaCommon::Framework
