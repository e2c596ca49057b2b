#pragma once
// The ad settings of one store inside the application configuration: unit identifiers per
// network, reload delays, banner check period and interstitial cooldown. A member the document
// omits keeps the default written here; a config made in code has the same defaults. Text
// members read "" when absent (no identifier).

#include <string>
#include <vector>

#include "framework/AccountId.h"

namespace VantaSubmodules::VantaCommon::Config {

// Screen orientation of app-open ads.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

struct MobileStoreConfig {
    int BannerCheckDelaySeconds = 0;     // period of the banner priority check, seconds
    int InterstitialColdownSeconds = 0;  // interstitial cooldown, seconds
    AccountId Account = AccountId::Account0;

    std::string Admob_appIdKey;
    std::string Admob_idInterstitial;
    std::string Admob_idReward;
    std::string Admob_idRewardInterstitial;
    std::string Admob_idBanner;
    std::string Admob_idAppopen;
    bool Admob_useAppOpen = false;
    bool Admob_useSetTagForChildDirectedTreatmentTrue = false;
    bool Admob_useNpa = false;
    bool Admob_useMaxContentRatingG = false;
    int Admob_waitLoadAfterNormalSeconds = 1;
    int Admob_waitLoadAfterErrorSeconds = 15;
    ScreenOrientation Admob_appOpenOrientation = ScreenOrientation::Portrait;
    std::vector<std::string> Admob_testDevices;

    std::string UnityAds_gameId;
    std::string UnityAds_idInterstitial;
    std::string UnityAds_idReward;
    std::string UnityAds_idBanner;
    bool UnityAds_useTestMode = false;
    int UnityAds_waitLoadAfterNormalSeconds = 1;
    int UnityAds_waitLoadAfterErrorSeconds = 15;

    std::string Kidoz_publisherId;
    std::string Kidoz_securityToken;
    int Kidoz_waitLoadAfterNormalSeconds = 1;
    int Kidoz_waitLoadAfterErrorSeconds = 15;

    std::string Huawei_idInterstitial;
    std::string Huawei_idReward;
    std::string Huawei_idBanner;
    std::string Huawei_idSplash;
    std::string Huawei_splashOrientation;
    std::string Huawei_splashTitle;
    std::string Huawei_splashSubText;
    bool Huawei_useTestMode = false;
    int Huawei_waitLoadAfterNormalSeconds = 1;
    int Huawei_waitLoadAfterErrorSeconds = 15;

    std::string Yandex_idInterstitial;
    std::string Yandex_idReward;
    std::string Yandex_idBanner;
    int Yandex_waitLoadAfterNormalSeconds = 1;
    int Yandex_waitLoadAfterErrorSeconds = 15;

    bool BackFill_skippableReward = false;  // rewarded promotion window lasts 5 s instead of 10 s
    std::string DISTRIBUTIONAppId;
};

}  // namespace VantaSubmodules::VantaCommon::Config
