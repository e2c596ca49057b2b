#pragma once
// The Yandex network adapter over the Yandex Mobile Ads SDK stand-in (sdk/yandex).
//
// Checklist
//   formats        interstitial, rewarded, banner (top centre, 50/100 dp by device diagonal,
//                  replaced every 60 s of game time while shown); no rewarded interstitial
//                  (logged as an error, the callback gets true) and no app open
//   start-up gates the device reports a network (checked at once, then every 0.5 s); no
//                  consent gate; the SDK's user-consent flag is set to false
//   SDK start      none: the units start loading at once
//   retry delays   Yandex_waitLoadAfterNormalSeconds (1 s) after a close,
//                  Yandex_waitLoadAfterErrorSeconds (15 s) after a failed load or show
//   threads        every SDK event is handed to the main thread
//   identity       "Yandex", "Yandex 2.9.0", priority key "yandex_standalone"

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "ads/adapters/AWaitFor.h"
#include "ads/adapters/yandex/YandexUnits.h"
#include "framework/AppConfig.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class YandexImplementation : public IAdsImplementation {
public:
    explicit YandexImplementation(engine::di::Container* container);

    std::string ImplId() const override { return "Yandex"; }
    std::string Description() const override { return "Yandex 2.9.0"; }
    std::string PriorityId() const override { return "yandex_standalone"; }
    void Init(const std::vector<AdsType>& types) override;
    void ShowReward(std::function<void(bool)> callback) override { _reward->Show(std::move(callback)); }
    // Logs an error and calls back true at once: nothing is shown.
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override;
    void ShowInterstitial(std::function<void()> callback) override { _interstitial->Show(std::move(callback)); }
    void ShowBanner() override { _banner->Show(); }
    void HideBanner() override { _banner->Hide(); }
    engine::Vec2 GetBannerSize() override { return _banner->GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return _appOpenIsPaused; }
    void SetAppOpen_IsPaused(bool paused) override { _appOpenIsPaused = paused; }
    engine::Event<>& AppOpen_OnBeforeShow() override { return _onBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _onAfterClose; }
    bool IsReadyForShow(AdsType type) override;
    bool IsExecutionNow(AdsType type) override;
    void Dispose() override;

    const std::optional<std::vector<std::shared_ptr<NetworkAdUnit>>>& Ads() const { return _ads; }
    YandexInterstitial& Interstitial() { return *_interstitial; }
    YandexReward& Reward() { return *_reward; }
    YandexBanner& Banner() { return *_banner; }

private:
    void InitYandexAds();

    std::shared_ptr<YandexBanner> _banner;
    std::shared_ptr<YandexInterstitial> _interstitial;
    std::shared_ptr<YandexReward> _reward;
    std::optional<std::vector<std::shared_ptr<NetworkAdUnit>>> _ads;
    engine::di::Container* _diContainer = nullptr;
    Config::AppConfig _appConfig;
    engine::Ref<Framework::GlobalCoroutinePlayer> _coroutinePlayer;
    Framework::IMainThreadExecutor* _mainThreadExecutor = nullptr;
    std::set<AdsType> _types;
    WaitForInternetReachability _networkWait;
    bool _appOpenIsPaused = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Event<> _onBeforeShow, _onAfterClose;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
