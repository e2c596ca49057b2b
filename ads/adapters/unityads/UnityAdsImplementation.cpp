/*
 * Starts the Unity Ads SDK and puts its interstitial, reward and banner units to work. Init looks
 * up the services and waits for a network, InitAds picks the requested units, InitUnityAds starts
 * the SDK, and OnInitializationComplete runs the stored callback that initialises those units. The
 * callbacks given to the network wait, the SDK start and the main thread hold a weak copy of
 * _alive and check it before they use the adapter. The start state is static, so all instances
 * share it.
 */
#include "ads/adapters/unityads/UnityAdsImplementation.h"

#include <stdexcept>

#include "ads/adapters/StoreSettings.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/IAppConfigProvider.h"

namespace VantaSubmodules::VantaCommon::AdsService {

namespace {
const std::string kDuplicateUnits = "few UnityAds scripts have ads type ";
}  // namespace

// The SDK calls it on its own thread. Completion is handed to the main thread, where the
// adapter's guard makes the listener and the per-frame poll report it once between them; a
// failure only writes its line.
class UnityAdsImplementation::Listener : public sdk::unityads::IUnityAdsInitializationListener {
public:
    Listener(UnityAdsImplementation* owner, std::weak_ptr<bool> alive, Framework::IMainThreadExecutor* executor)
        : _owner(owner), _alive(std::move(alive)), _executor(executor) {}
    void OnInitializationComplete() override {
        if (!_executor) return;  // the per-frame poll sees the SDK started
        // Copied to locals so that the posted task does not depend on this listener, which may be
        // gone when it runs. The weak token is tested inside the task, right before the raw owner
        // pointer is used; a test made here would miss an adapter destroyed in between.
        auto owner = _owner;
        auto alive = _alive;
        _executor->ExecuteInMainThread([owner, alive] {
            if (!alive.expired()) owner->OnInitializationComplete();
        });
    }
    void OnInitializationFailed(sdk::unityads::UnityAdsInitializationError error, const std::string& message) override {
        engine::Log::Info(std::string("Unity Ads Initialization Failed: ") + sdk::unityads::ToString(error) + " - " +
                          message);
    }

private:
    UnityAdsImplementation* _owner;
    std::weak_ptr<bool> _alive;
    Framework::IMainThreadExecutor* _executor;
};

UnityAdsImplementation::UnityAdsImplementation(engine::di::Container* container)
    : _interstitial(std::make_shared<UnityAdsInterstitial>()),
      _reward(std::make_shared<UnityAdsReward>()),
      _banner(std::make_shared<UnityAdsBanner>()),
      _diContainer(container) {
    // Without a container or a provider _appConfig keeps its default value, and the store settings
    // below are taken from that.
    if (auto* provider = container ? container->Resolve<Config::IAppConfigProvider>() : nullptr)
        _appConfig = provider->AppConfig();
    _mobileStoreConfig = TargetStoreConfig(_appConfig);
}

UnityAdsImplementation::~UnityAdsImplementation() = default;

std::string UnityAdsImplementation::Description() const {
    if (_version_val.empty()) _version_val = sdk::unityads::Advertisement::version();
    return "Standalone " + _version_val;
}

void UnityAdsImplementation::Init(const std::vector<AdsType>& types) {
    if (_diContainer) {
        _coroutinePlayer = _diContainer->Resolve<Framework::GlobalCoroutinePlayer>();
        _mainThreadExecutor = _diContainer->Resolve<Framework::IMainThreadExecutor>();
    }
    _types = std::set<AdsType>(types.begin(), types.end());
    std::weak_ptr<bool> alive = _alive;
    _networkWait.Wait(_coroutinePlayer.Get(), [this, alive] {
        if (!alive.expired()) InitAds();
    });
}

void UnityAdsImplementation::InitAds() {
    engine::Log::Info("UnityAdsImplementation Init");
    _ads.clear();
    // The order is fixed whatever order the caller used, and duplicates have already collapsed in
    // the set: types {Banner, Reward, Banner} give _ads = reward, banner. A unit left out is not
    // initialised by this adapter, so it requests no ad.
    for (std::shared_ptr<NetworkAdUnit> unit :
         std::initializer_list<std::shared_ptr<NetworkAdUnit>>{_interstitial, _reward, _banner})
        if (_types.count(unit->GetAdsType())) _ads.push_back(unit);
    std::weak_ptr<bool> alive = _alive;
    InitUnityAds([this, alive] {
        if (alive.expired()) return;
        for (auto& unit : _ads) unit->Init(_coroutinePlayer.Get(), _mainThreadExecutor, _appConfig);
    });
}

void UnityAdsImplementation::InitUnityAds(std::function<void()> onFinish) {
    // _state is 0 before a start, 1 while the SDK starts and 2 once it is done. Anything but 0
    // throws, also when the first start belonged to another instance.
    if (_state != 0) throw std::runtime_error("UnityAds init error!");
    _state = 1;
    _onFinish = std::move(onFinish);
    _listener = std::make_shared<Listener>(this, _alive, _mainThreadExecutor);
    try {
        sdk::unityads::Advertisement::Initialize(_mobileStoreConfig.UnityAds_gameId,
                                                 _mobileStoreConfig.UnityAds_useTestMode, _listener);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UnityAds: the SDK failed to start: ") + e.what());
    }
    // Started even when Initialize threw, and needed when there is no executor, because the
    // listener then drops its completion.
    if (!_initWait.IsRunning()) _initWait = Framework::CoroutineHandle::Start(_coroutinePlayer.Get(), CorInitWait());
}

engine::Routine UnityAdsImplementation::CorInitWait() {
    while (!sdk::unityads::Advertisement::isInitialized()) co_await engine::NextFrame();
    OnInitializationComplete();
}

void UnityAdsImplementation::OnInitializationComplete() {
    // The listener's task and the poll both end here; the second to arrive stops at this flag, so
    // the units are not initialised twice.
    if (_isInitedAready) return;
    engine::Log::Info("Unity Ads initialization complete.");
    _state = 2;
    _isInitedAready = true;
    _initWait.Stop();
    if (auto onFinish = _onFinish) onFinish();
}

void UnityAdsImplementation::ShowRewardedInterstitial(std::function<void(bool)>) {
    throw std::logic_error("UnityAdsImplementation.ShowRewardedInterstitial is not implemented");
}

bool UnityAdsImplementation::IsReadyForShow(AdsType type) {
    return NetworkUnits::IsReadyForShow(_ads, type, kDuplicateUnits);
}

bool UnityAdsImplementation::IsExecutionNow(AdsType type) {
    return NetworkUnits::IsExecutionNow(_ads, type, kDuplicateUnits);
}

void UnityAdsImplementation::Dispose() {
    // Covers just the units InitAds picked. _state keeps its value, so once the SDK was started a
    // later adapter in the same process cannot start it again.
    for (auto& unit : _ads) unit->Dispose();
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
