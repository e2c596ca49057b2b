/*
 * Serves ad requests from a priority list of implementations and keeps the game's state in step
 * with what is on screen. Init fills _usedImplementations in two stages, the local ones at once
 * and the networks when the remote priority answers; a request that is not refused takes the first
 * ready entry. A show runs between FullscreenStart and FullscreenEnd, and its wrapped callback may
 * be run by the implementation or by the watchdog. _paused maps a type to its suspenders, and only
 * the first pause and the last resume of a type reach implementations or banners. Update drives
 * the cooldown and banner replacement.
 */
#include "ads/AdsService.h"

#include <stdexcept>
#include <utility>

#include "ads/AdsImplementations.h"
#include "ads/AdsImplementationsSetBuilder.h"
#include "ads/FullscreenAdWindows.h"
#include "ads/RemotePriorityAndDisabling.h"
#include "crosspromo/CrossPromoAdsView.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "framework/AppContainer.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/IAppConfigProvider.h"
#include "framework/IMainThreadExecutor.h"
#include "framework/TargetStore.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

const engine::Register<AdsService> kRegister("AdsService", &AdsService::Describe);

// The full-screen types, in the order they are paused and resumed around a full-screen ad.
constexpr AdsType kFullscreenTypes[] = {AdsType::Interstitial, AdsType::Reward,
                                        AdsType::RewardedInterstitial, AdsType::AppOpen};

}  // namespace

void AdsService::Describe(engine::TypeBuilder<AdsService>& t) {
    t.Field("_crossPromoAdsView", &AdsService::_crossPromoAdsView);
    t.Construct(&AdsService::Construct);
}

// ---------------------------------------------------------------- construction and Init

void AdsService::Construct(engine::di::Container* container) {
    // The container must be kept before SelectStoreConfig runs, because that method resolves the
    // configuration provider from it.
    _diContainer = container;
    SelectStoreConfig(Config::TargetStore::StoreId);
    _implementations = AdsImplementationsSetBuilder().Build(_crossPromoAdsView.Get(), container);
}

void AdsService::SelectStoreConfig(Config::StoreId storeId) {
    // Starting from the defaults means that each early return below leaves a complete
    // configuration, with nothing left over from an earlier call.
    _mobileStoreConfig = Config::MobileStoreConfig{};
    // A store outside _mobileStores, such as STORE_AMAZON or STORE_PIX, never consults the
    // configuration: it keeps the defaults except for a banner check every 60 seconds.
    if (std::find(_mobileStores.begin(), _mobileStores.end(), storeId) == _mobileStores.end()) {
        _mobileStoreConfig.BannerCheckDelaySeconds = 60;
        return;
    }
    auto* provider = _diContainer ? _diContainer->Resolve<Config::IAppConfigProvider>() : nullptr;
    if (!provider) {
        engine::Log::Error(
            "AdsService: no application configuration; the store settings keep their defaults");
        return;
    }
    const auto& configs = provider->AppConfig().MobileStoreConfigs;
    if (auto it = configs.find(storeId); it != configs.end()) {
        _mobileStoreConfig = it->second;
    } else if (!Framework::StartupFailed()) {  // a configuration that could not be read is reported
                                               // already
        engine::Log::Error(
            std::string(
                "AdsService: the application configuration has no MobileStoreConfigs entry for ") +
            Config::ToString(storeId) + "; the store settings keep their defaults");
    }
}

void AdsService::SetUp(const std::shared_ptr<IAdsImplementation>& impl,
                       const std::vector<AdsType>& types) {
    impl->Init(types);
    // The handlers can outlive this component, so they hold a Ref and look the service up at each
    // event instead of capturing this.
    engine::Ref<AdsService> self(this);
    impl->AppOpen_OnBeforeShow().Add([self] {
        if (AdsService* s = self.Get()) s->OnAppOpenBeforeShow();
    });
    impl->AppOpen_OnAfterClose().Add([self] {
        if (AdsService* s = self.Get()) s->OnAppOpenAfterClose();
    });
    // Pause and Resume tell only the used implementations, and only when the state changes. One
    // that is set up while app-open ads are already paused would miss that, so it is given the
    // current state here.
    impl->SetAppOpen_IsPaused(IsPaused(AdsType::AppOpen));
}

void AdsService::Init(const std::vector<AdsType>& types) {
    if (_initialized) {
        engine::Log::Error("AdsService: Init was called again; the service is initialised once");
        return;
    }
    _initialized = true;

    // The candidates wait in initLater until the priority step decides. The allowed list is shared
    // because that step fills it after Init has returned, and onFinish reads the same object.
    ImplList initLater;
    auto allowed = std::make_shared<ImplList>();
    for (const auto& impl : _implementations) {
        if (!impl) continue;
        if (AdsImplementations::IsRealAd(*impl)) {
            initLater.push_back(impl);
        } else {
            SetUp(impl, types);
            _usedImplementations.push_back(impl);
        }
    }

    // The game's own token is placed as a pause, so no banner appears until ShowBanners withdraws
    // it, whatever other suspenders do meanwhile.
    Pause(AdsType::Banner, &_bannerGeneralPermission);

    Framework::GlobalCoroutinePlayer* corPlayer = nullptr;
    if (_diContainer) {
        corPlayer = _diContainer->Resolve<Framework::GlobalCoroutinePlayer>();
        _diContainer
            ->Resolve<Framework::IMainThreadExecutor>();  // made now, before the units need it
    }
    // Both callbacks hold this flag through a shared pointer, so what the time-out writes is seen
    // by onFinish although each closure has its own copies.
    auto isMediationsAlreadyInited = std::make_shared<bool>(false);
    engine::Ref<AdsService> self(this);

    auto onTimeOut = [self, initLater, types, isMediationsAlreadyInited] {
        AdsService* s = self.Get();
        if (!s) return;
        // The allowed list is not final yet, so every candidate is set up. None of them serves
        // requests before onFinish puts it into _usedImplementations.
        for (const auto& impl : initLater) s->SetUp(impl, types);
        *isMediationsAlreadyInited = true;
    };
    auto onFinish = [self, allowed, types, isMediationsAlreadyInited] {
        AdsService* s = self.Get();
        if (!s) return;
        engine::Log::Info("RemotePriority.Process DONE");
        if (!*isMediationsAlreadyInited)
            for (const auto& impl : *allowed) s->SetUp(impl, types);
        // Inserting at the front keeps the order of the allowed list and leaves the local
        // implementations behind it: with [backfill] in use and [A, B] allowed, the result is [A,
        // B, backfill].
        s->_usedImplementations.insert(s->_usedImplementations.begin(), allowed->begin(),
                                       allowed->end());
    };
    RemotePriorityAndDisabling::Inst().Process(initLater, allowed, _unusedImplementations,
                                               corPlayer, onTimeOut, onFinish);
}

// ---------------------------------------------------------------- full-screen requests

std::shared_ptr<IAdsImplementation> AdsService::FirstReady(AdsType type) const {
    // List order is priority order, so the first match is the best one. Pauses and the cooldown
    // are not looked at here; the show methods test those themselves.
    for (const auto& impl : _usedImplementations)
        if (impl->IsReadyForShow(type)) return impl;
    return nullptr;
}

void AdsService::ShowReward(std::function<void(bool)> callback) {
    ShowRewardKind(AdsType::Reward, std::move(callback));
}

void AdsService::ShowRewardedInterstitial(std::function<void(bool)> callback) {
    ShowRewardKind(AdsType::RewardedInterstitial, std::move(callback));
}

// Both rewarded kinds share this path. A refusal calls the callback before the method returns, so
// callers must be ready for it to run inside their own call.
void AdsService::ShowRewardKind(AdsType type, std::function<void(bool)> callback) {
    if (IsPaused(type)) {
        if (callback) callback(false);
        return;
    }
    auto impl = FirstReady(type);
    if (!impl) {
        if (callback) callback(false);
        return;
    }
    // The full-screen state is entered before the implementation is called, so that an end
    // reported from inside the show call finds a state to undo.
    FullscreenStart();
    engine::Ref<AdsService> self(this);
    // The wrapper is copied into the implementation and into _abandonShow. The shared flag makes
    // the copies count as one, so whichever runs first wins.
    auto done = std::make_shared<bool>(false);
    auto wrapped = [self, done, callback, type, implId = impl->ImplId()](bool result) {
        if (*done) {
            engine::Log::Error("AdsService: '" + implId + "' reported the end of " +
                               ToString(type) + " again; ignored");
            return;
        }
        *done = true;
        // The state is ended before the caller hears of it, so the callback may start another ad
        // without being refused by this show's own pause. If the service is gone, the callback
        // still runs.
        if (AdsService* s = self.Get()) s->FullscreenEnd();
        if (callback) callback(result);
    };
    // This has to be set before the show call. If the ad ended inside that call, a later
    // assignment would put back a handler that FullscreenEnd had just cleared.
    _abandonShow = [wrapped] { wrapped(false); };
    if (type == AdsType::Reward) {
        impl->ShowReward(wrapped);
    } else {
        impl->ShowRewardedInterstitial(wrapped);
    }
}

void AdsService::ShowInterstitial(std::function<void()> callback) {
    if (IsPaused(AdsType::Interstitial)) {
        if (callback) callback();
        return;
    }
    if (_interstitialTimer > 0) {
        // The cast drops the fraction, so a remaining 0.4 seconds is logged as 0 although the
        // cooldown still refuses the show.
        engine::Log::Info("Trying to show Interstitial Ads, but he in a rest. Cooldown (" +
                          std::to_string(static_cast<int>(_interstitialTimer)) + ").");
        if (callback) callback();
        return;
    }
    auto impl = FirstReady(AdsType::Interstitial);
    if (!impl) {
        if (callback) callback();
        return;
    }
    // The cooldown starts only once an implementation has been found, so a request that nothing
    // could serve does not delay the next one.
    _interstitialTimer = static_cast<float>(_mobileStoreConfig.InterstitialColdownSeconds);
    FullscreenStart();
    engine::Ref<AdsService> self(this);
    auto done = std::make_shared<bool>(false);
    auto wrapped = [self, done, callback, implId = impl->ImplId()] {
        if (*done) {
            engine::Log::Error("AdsService: '" + implId +
                               "' reported the end of Interstitial again; ignored");
            return;
        }
        *done = true;
        if (AdsService* s = self.Get()) {
            // The cooldown is started afresh at the end, so it counts from the close. With a
            // setting of 30 and an ad open for 20 seconds, about 10 would be left here; the timer
            // goes back to 30.
            s->_interstitialTimer =
                static_cast<float>(s->_mobileStoreConfig.InterstitialColdownSeconds);
            s->FullscreenEnd();
        }
        if (callback) callback();
    };
    _abandonShow = wrapped;
    impl->ShowInterstitial(wrapped);
}

// The types are paused with a private token, so pauses placed by others are neither used up nor
// lifted. Stopping the old watchdog first leaves at most one running, timed from the latest start.
void AdsService::FullscreenStart() {
    _isAnyFullscreenAdsShowing = true;
    SetGameAudioPaused(true);
    for (AdsType t : kFullscreenTypes) Pause(t, &_otherFullscreenAdIsShowingNow);
    clickWaitForCloseAds.Stop();
    clickWaitForCloseAds = Framework::CoroutineHandle::Start(this, WaitForCloseAds());
}

// Undoes FullscreenStart. Only the private token is withdrawn: if the game has also paused
// Interstitial, that type stays paused after the ad closes.
void AdsService::FullscreenEnd() {
    _abandonShow = nullptr;
    clickWaitForCloseAds.Stop();
    clickWaitForCloseAds = {};
    _isAnyFullscreenAdsShowing = false;
    SetGameAudioPaused(false);
    for (AdsType t : kFullscreenTypes) Resume(t, &_otherFullscreenAdIsShowingNow);
}

// After the wait the input is polled once a frame, so a tap made during the first 10 seconds does
// not count. FullscreenEnd stops this routine when the close is reported in time.
engine::Routine AdsService::WaitForCloseAds() {
    // Real time: a rewarded ad is often shown while the game is paused (the hint dialog), and a
    // network that never reports its close must not keep a paused game covered for good.
    co_await engine::WaitForSecondsRealtime(10);
    for (;;) {
        // A tap while an ad window is still on screen belongs to that window (its close
        // control may only now have become usable).
        if (engine::Input::GetMouseButtonDown(0) && !FullscreenAdWindows::Showing()) {
            engine::Log::Info("Clicked in emergency cor");
            // The caller's callback comes now (false for the rewarded kinds); a close the
            // network reports later is ignored with an error line.
            if (auto abandon = std::exchange(_abandonShow, nullptr)) {
                // The handler was moved out of the member first. The FullscreenEnd it calls clears
                // _abandonShow, which would otherwise destroy the closure while it is running.
                abandon();
            } else {
                // App-open ads are started by the implementations themselves and leave no handler,
                // so there is no caller to inform and only the shared state is ended.
                FullscreenEnd();
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void AdsService::SetGameAudioPaused(bool paused) {
    engine::AudioListener::SetPause(paused);
    engine::Log::Info(paused ? "AudioListener.pause = TRUE" : "AudioListener.pause = FALSE");
}

// Answers only whether an ad is available. A paused type or a running cooldown can still make the
// show call refuse.
bool AdsService::IsReadyForShow(AdsType type) {
    return FirstReady(type) != nullptr;
}

bool AdsService::IsReadyForShow_RealAd(AdsType type) {
    for (const auto& impl : _usedImplementations)
        if (AdsImplementations::IsRealAd(*impl) && impl->IsReadyForShow(type)) return true;
    return false;
}

bool AdsService::IsAnyFullscreenAdsShowing() const {
    // The watchdog can clear the flag while an app-open ad is still running, so the
    // implementations are asked as well.
    if (_isAnyFullscreenAdsShowing) return true;
    for (const auto& impl : _usedImplementations)
        if (impl->IsExecutionNow(AdsType::AppOpen)) return true;
    return false;
}

// ---------------------------------------------------------------- pause and resume

bool AdsService::IsBannerPaused() const {
    return IsPaused(AdsType::Banner);
}

bool AdsService::IsPausedBy(AdsType type, Suspender suspender) const {
    auto it = _paused.find(type);
    return it != _paused.end() && it->second.count(suspender) != 0;
}

// A type has an entry in _paused exactly while it has at least one suspender; IsPaused relies on
// this and tests only for the entry.
void AdsService::Pause(AdsType type, Suspender suspender) {
    auto it = _paused.find(type);
    if (it == _paused.end()) {
        // The entry is stored before anyone is told, so code that runs in response already sees
        // the type as paused.
        _paused[type] = {suspender};
        if (type == AdsType::AppOpen)
            for (const auto& impl : _usedImplementations) impl->SetAppOpen_IsPaused(true);
        if (type == AdsType::Banner) HideBannersNow();
        return;
    }
    if (it->second.count(suspender)) {
        engine::Log::Info(std::string("AdsService can't pause '") + ToString(type) +
                          "'. Because it's alredy paused by this suspender!");
        return;
    }
    it->second.insert(suspender);
}

void AdsService::Resume(AdsType type, Suspender suspender) {
    auto it = _paused.find(type);
    if (it == _paused.end()) {
        engine::Log::Error(std::string("AdsService can't resume '") + ToString(type) +
                           "'. Because it's not paused earlier.");
        return;
    }
    if (it->second.erase(suspender) == 0)
        engine::Log::Info(std::string("AdsService can't resume '") + ToString(type) +
                          "'. Because it's not paused earlier by this suspender.");
    // A banner held by both the game's token and the app-open token stays hidden when the first is
    // withdrawn, as one is left; withdrawing the second empties the set and goes on. An unknown
    // suspender changes nothing, because the set still has its members.
    if (!it->second.empty()) return;
    // The empty entry is removed before the banner is shown, so listeners of the banner event find
    // the type running.
    _paused.erase(it);
    if (type == AdsType::AppOpen)
        for (const auto& impl : _usedImplementations) impl->SetAppOpen_IsPaused(false);
    if (type == AdsType::Banner) ShowBannersNow();
}

// ---------------------------------------------------------------- banners

void AdsService::ShowBanners() {
    // Relies on the pause placed by Init or HideBanners: with no entry for Banner, Resume logs an
    // error and shows nothing.
    Resume(AdsType::Banner, &_bannerGeneralPermission);
}

void AdsService::HideBanners() {
    Pause(AdsType::Banner, &_bannerGeneralPermission);
}

void AdsService::ShowBannersNow() {
    if (_isBannerShowedFactualy) return;
    auto impl = FirstReady(AdsType::Banner);
    if (!impl) return;
    impl->ShowBanner();
    // The flag records that a banner was really requested from an implementation. It stays false,
    // and no event is raised, when none was ready.
    _isBannerShowedFactualy = true;
    _onBannerStateUpdated.Raise();
}

void AdsService::HideBannersNow() {
    if (!_isBannerShowedFactualy) return;
    for (const auto& impl : _usedImplementations)
        if (impl->IsExecutionNow(AdsType::Banner)) impl->HideBanner();
    _isBannerShowedFactualy = false;
    _onBannerStateUpdated.Raise();
}

int AdsService::GetPriority(const std::shared_ptr<IAdsImplementation>& impl) const {
    if (!impl) throw std::invalid_argument("Can't get priority of null implemenation.");
    auto it = std::find(_usedImplementations.begin(), _usedImplementations.end(), impl);
    if (it == _usedImplementations.end())
        throw std::invalid_argument("Implementation '" + engine::di::ShortTypeName(typeid(*impl)) +
                                    "' is not in used!");
    // With four used implementations, index 0 gives 4 and index 3 gives 1. Zero is never returned,
    // which lets the banner check use it for "none".
    return static_cast<int>(_usedImplementations.size() - (it - _usedImplementations.begin()));
}

void AdsService::CheckAndSelectBannerByPriority() {
    if (!_isBannerShowedFactualy) return;
    std::shared_ptr<IAdsImplementation> current;
    for (const auto& impl : _usedImplementations)
        if (impl->IsExecutionNow(AdsType::Banner)) {
            current = impl;
            break;
        }
    int a = current ? GetPriority(current) : 0;
    auto best = FirstReady(AdsType::Banner);
    int b = best ? GetPriority(best) : 0;
    // If the third of four shows the banner, a is 2; when the first becomes ready, b is 4 and the
    // banner moves. Equal values keep the current banner. Past this line b is above zero, so best
    // is not null.
    if (a >= b) return;
    for (const auto& impl : _usedImplementations)
        if (impl->IsExecutionNow(AdsType::Banner)) impl->HideBanner();
    best->ShowBanner();
    _onBannerStateUpdated.Raise();
}

engine::Vec2 AdsService::GetBannerSize() {
    std::vector<std::shared_ptr<IAdsImplementation>> showing;
    for (const auto& impl : _usedImplementations)
        if (impl->IsExecutionNow(AdsType::Banner)) showing.push_back(impl);
    // Several banners at once are only logged; the size then comes from the one with the highest
    // priority.
    if (showing.size() > 1)
        engine::Log::Error("You have many banners in on time? This is not good!");
    if (showing.empty()) return {0, 0};
    return showing.front()->GetBannerSize();
}

// ---------------------------------------------------------------- app open

void AdsService::OnAppOpenBeforeShow() {
    // FullscreenStart pauses only the full-screen types, so the banner needs its own pause, under
    // a separate token that leaves the game's permission untouched.
    Pause(AdsType::Banner, &_appOpenShowingNow);
    FullscreenStart();
}

void AdsService::OnAppOpenAfterClose() {
    Resume(AdsType::Banner, &_appOpenShowingNow);
    FullscreenEnd();
}

// ---------------------------------------------------------------- every frame

void AdsService::Update() {
    // The timer stops once it drops below zero, which is why the cooldown tests compare with
    // "greater than 0".
    if (_interstitialTimer >= 0) _interstitialTimer -= engine::Time::unscaledDeltaTime();
    if (_checkBannerTimer >= 0) {
        _checkBannerTimer -= engine::Time::deltaTime();
    } else {
        // The check runs in the frame after the timer has gone negative. The timer starts at 0, so
        // the first check comes early and later ones follow the configured delay.
        _checkBannerTimer = static_cast<float>(_mobileStoreConfig.BannerCheckDelaySeconds);
        CheckAndSelectBannerByPriority();
    }
    if (engine::Application::isDevelopmentBuild() &&
        engine::Input::GetKeyDown(engine::KeyCode::B)) {
        // The key works with its own token, so it cannot override others: if the game holds the
        // banner back, Resume finds no such suspender, logs that and leaves the banner paused.
        if (IsBannerPaused()) {
            Resume(AdsType::Banner, &_debugBannerKey);
        } else {
            Pause(AdsType::Banner, &_debugBannerKey);
        }
    }
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
