#pragma once
// The bridge to a hosting web page as the rest of the application sees it: named commands out to
// the page, the page's answers back into callbacks and one event. See ExternalCmdsService.h.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace VantaSubmodules::VantaCommon::Framework {

// Commands to the page; the page's script function is named after the member.
enum class ExternalSendingCmdId {
    None = 0,
    GetCurrentLanguage = 1,
    GetCurrentDomain = 2,
    ExecuteFocusWatcher = 3,
    GetAutentificationState = 4,
    ShowAutentification = 5,
    ShowAdsInterstitial = 6,
    ShowAdsReward = 7,
    ShowBanner = 8,
    GetRateAvailiableState = 9,
    ShowRateNative = 10
};

// Commands from the page, as carried by OnExternalCmdRecieved.
enum class ExternalRecieveCmdId {
    None = 0,
    Inited = 1,
    SetCurrentLanguage = 2,
    SetDomain = 3,
    Focused = 4,
    UnFocus = 5,
    SetUserAutentificatedState = 6,
    OnAutentificationClose = 7,
    OnAdsInterstitialOpen = 8,
    OnAdsInterstitialClose = 9,
    OnAdsInterstitialFailed = 10,
    OnAdsRewardOpen = 11,
    OnAdsRewardClose = 12,
    OnAdsRewardRecieved = 13,
    OnAdsRewardFailed = 14,
    OnRateState = 15,
    UserLogined = 16
};

// The member's name ("GetCurrentDomain"); "" outside the enumeration.
const char* ToString(ExternalSendingCmdId id);
const char* ToString(ExternalRecieveCmdId id);

class IExternalCmdsService {
public:
    virtual ~IExternalCmdsService() = default;
    // Raised for every command of the page, with its identifier and text ("" when none).
    virtual engine::Event<ExternalRecieveCmdId, std::string>& OnExternalCmdRecieved() = 0;
    // Calls the page's function named after cmdId, without arguments.
    virtual void Send(ExternalSendingCmdId cmdId) = 0;
    // Keeps result (replacing an earlier one) for the page's login-state answers; asks the page.
    virtual void GetAutentificationState(std::function<void(bool)> result) = 0;
    // Keeps result for the page's answer when its login closes; asks the page to show it.
    virtual void TryToLogin(std::function<void(bool)> result) = 0;
    // Keeps result for the page's answers whether rating is possible; asks the page.
    virtual void GetRateAvailiableState(std::function<void(bool)> result) = 0;
    // Asks the page to show its rating dialog.
    virtual void ShowRateNativeDialog() = 0;
    // Adds result to the language subscribers (earlier ones stay); asks the page.
    virtual void GetCurrentLang(std::function<void(std::string)> result) = 0;
    // Keeps domain for the page's domain answers; asks the page.
    virtual void GetCurrentDomain(std::function<void(std::string)> domain) = 0;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
