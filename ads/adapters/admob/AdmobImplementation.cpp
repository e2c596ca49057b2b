/*
 * Brings the SDK up in stages and hands the ad units over to it. Init records the wanted types and
 * chains two waits; InitAds then picks the matching units into _ads, and InitAdmob starts the SDK
 * and initialises them from its completion. Readiness queries and Dispose work on _ads, so they
 * see an empty list until the waits have passed, while the show methods go straight to a unit.
 */
#include "ads/adapters/admob/AdmobImplementation.h"

#include <stdexcept>

#include "ads/adapters/StoreSettings.h"
#include "ads/adapters/admob/AdmobRequestCreator.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/IAppConfigProvider.h"
#include "sdk/ump/UserMessagingPlatform.h"

namespace VantaSubmodules::VantaCommon::AdsService {

namespace {
const std::string kDuplicateUnits = "few Admob scripts have ads type ";
}  // namespace

// The predicate is true while the wait must go on, hence the negation.
AdmobImplementation::WaitForCanRequestAds::WaitForCanRequestAds()
    : AWaitFor([] { return !sdk::ump::ConsentInformation::CanRequestAds(); }, 0.5f) {}

AdmobImplementation::AdmobImplementation(engine::di::Container* container)
    : _interstitial(std::make_shared<AdmobInterstitial>()),
      _reward(std::make_shared<AdmobReward>()),
      _rewardedInterstitial(std::make_shared<AdmobRewardedInterstitial>()),
      _banner(std::make_shared<AdmobBanner>()),
      _appOpen(std::make_shared<AdmobAppOpen>()),
      _diContainer(container) {
    // With a null container or no provider, _appConfig stays default-constructed.
    if (auto* provider = container ? container->Resolve<Config::IAppConfigProvider>() : nullptr)
        _appConfig = provider->AppConfig();
}

void AdmobImplementation::Init(const std::vector<AdsType>& types) {
    if (_diContainer) {
        _coroutinePlayer = _diContainer->Resolve<Framework::GlobalCoroutinePlayer>();
        _mainThreadExecutor = _diContainer->Resolve<Framework::IMainThreadExecutor>();
    }
    _types = std::set<AdsType>(types.begin(), types.end());
    // _alive dies with this object, so an expired token means the captured this is dangling. It is
    // tested after both waits because the object can be destroyed during either.
    std::weak_ptr<bool> alive = _alive;
    internetReachability.Wait(_coroutinePlayer.Get(), [this, alive] {
        if (alive.expired()) return;
        canRequestAds.Wait(_coroutinePlayer.Get(), [this, alive] {
            if (!alive.expired()) InitAds();
        });
    });
}

void AdmobImplementation::InitAds() {
    engine::Log::Info("AdmobImplementation Init");
    _ads.clear();
    // The order in _ads follows this list, not the caller's. Units whose type was not requested
    // are left uninitialised.
    for (std::shared_ptr<NetworkAdUnit> unit :
         std::initializer_list<std::shared_ptr<NetworkAdUnit>>{_interstitial, _reward, _banner,
                                                               _rewardedInterstitial, _appOpen})
        if (_types.count(unit->GetAdsType())) _ads.push_back(unit);
    std::weak_ptr<bool> alive = _alive;
    InitAdmob([this, alive] {
        if (alive.expired()) return;
        for (auto& unit : _ads) unit->Init(_coroutinePlayer.Get(), _mainThreadExecutor, _appConfig);
    });
}

void AdmobImplementation::InitAdmob(std::function<void()> onFinish) {
    // The state is static, so a start made by another instance is refused here too.
    if (_state != 0) throw std::runtime_error("AdMob init error!");
    _state = 1;
    Config::MobileStoreConfig config = TargetStoreConfig(_appConfig);
    auto configuration = AdmobRequestCreator::Inst().CreateRequestConfiguration(config);
    if (!configuration) {
        // A missing configuration is only logged, and the SDK start goes ahead without it.
        engine::Log::Error("InitAdmob RequestConfiguration == NULL");
    } else {
        sdk::admob::MobileAds::SetRequestConfiguration(*configuration);
    }
    Framework::IMainThreadExecutor* executor = _mainThreadExecutor;
    auto done = std::make_shared<bool>(false);
    // Captures no this: _state is static and onFinish checks _alive itself, so a late completion
    // can run after the adapter is gone.
    auto complete = [onFinish, done] {
        if (*done) return;  // the SDK reports its start once; a repeat changes nothing
        *done = true;
        _state = 2;
        if (onFinish) onFinish();
    };
    try {
        sdk::admob::MobileAds::Initialize([executor, complete](sdk::admob::InitializationStatus) {
            // The completion runs through the executor, which must therefore be resolved before
            // the start for _state to reach 2.
            if (executor) executor->ExecuteInMainThread(complete);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AdMob: the SDK failed to start: ") + e.what());
    }
}

bool AdmobImplementation::IsReadyForShow(AdsType type) {
    return NetworkUnits::IsReadyForShow(_ads, type, kDuplicateUnits);
}

bool AdmobImplementation::IsExecutionNow(AdsType type) {
    return NetworkUnits::IsExecutionNow(_ads, type, kDuplicateUnits);
}

void AdmobImplementation::Dispose() {
    for (auto& unit : _ads) unit->Dispose();
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
