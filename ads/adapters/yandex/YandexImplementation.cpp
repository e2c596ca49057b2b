/*
 * Brings up the Yandex ad units once the device has a network, and answers questions about them.
 * The constructor builds the units and copies the app config; Init resolves the services and
 * starts the wait; when it ends, InitYandexAds fills _ads with the requested units and starts
 * their loads. Readiness and execution queries read _ads, so until then they see an empty list.
 */
#include "ads/adapters/yandex/YandexImplementation.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/IAppConfigProvider.h"

namespace VantaSubmodules::VantaCommon::AdsService {

namespace {
const std::string kDuplicateUnits = "some Yandex scripts have the same ads type ";
const NetworkUnits::List kNoUnits;  // before Init
}  // namespace

YandexImplementation::YandexImplementation(engine::di::Container* container)
    : _banner(std::make_shared<YandexBanner>()),
      _interstitial(std::make_shared<YandexInterstitial>()),
      _reward(std::make_shared<YandexReward>()),
      _diContainer(container) {
    // Set before a load can start, because the banner hands refreshRate to its refresh coroutine
    // when the first view loads.
    _banner->refreshRate = 60;
    if (auto* provider = container ? container->Resolve<Config::IAppConfigProvider>() : nullptr)
        _appConfig = provider->AppConfig();
}

void YandexImplementation::Init(const std::vector<AdsType>& types) {
    sdk::yandex::MobileAds::SetUserConsent(false);
    if (_diContainer) {
        _coroutinePlayer = _diContainer->Resolve<Framework::GlobalCoroutinePlayer>();
        _mainThreadExecutor = _diContainer->Resolve<Framework::IMainThreadExecutor>();
    }
    _types = std::set<AdsType>(types.begin(), types.end());
    // The wait callback holds a raw this. _alive dies with the adapter, so an expired pointer
    // keeps the callback from touching a destroyed object.
    std::weak_ptr<bool> alive = _alive;
    _networkWait.Wait(_coroutinePlayer.Get(), [this, alive] {
        if (!alive.expired()) InitYandexAds();
    });
}

void YandexImplementation::InitYandexAds() {
    sdk::yandex::MobileAds::SetUserConsent(false);
    _ads.emplace();
    // The order is fixed and repeats in the request collapse: {Banner, Reward, Banner} gives
    // reward, then banner.
    for (std::shared_ptr<NetworkAdUnit> unit :
         std::initializer_list<std::shared_ptr<NetworkAdUnit>>{_interstitial, _reward, _banner})
        if (_types.count(unit->GetAdsType())) _ads->push_back(unit);
    for (auto& unit : *_ads) unit->Init(_coroutinePlayer.Get(), _mainThreadExecutor, _appConfig);
}

void YandexImplementation::ShowRewardedInterstitial(std::function<void(bool)> callback) {
    if (callback) callback(true);
    engine::Log::Error("Yandex cannot support rewardInterstitial");
}

bool YandexImplementation::IsReadyForShow(AdsType type) {
    return NetworkUnits::IsReadyForShow(_ads ? *_ads : kNoUnits, type, kDuplicateUnits);
}

bool YandexImplementation::IsExecutionNow(AdsType type) {
    return NetworkUnits::IsExecutionNow(_ads ? *_ads : kNoUnits, type, kDuplicateUnits);
}

void YandexImplementation::Dispose() {
    if (!_ads) return;
    for (auto& unit : *_ads) unit->Dispose();
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
