#pragma once
// Shared pieces of the ads and framework tests: a test double of IAdsImplementation whose
// readiness and closes the test controls, settings saved and restored around a test, and a
// headless game with a small content folder (configuration, built-in priority copy) plus a
// container that serves what the ads service asks for.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsService.h"
#include "ads/IAdsImplementation.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/di/Container.h"
#include "engine/net/Reachability.h"
#include "framework/AppConfigProvider.h"
#include "framework/AppContainer.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/MainThreadDispatcher.h"
#include "tests/support/TestContent.h"

namespace ads_test {

using namespace VantaSubmodules::VantaCommon;
using AdsService::AdsType;

// An ad implementation under the test's control. Shows keep their callback until the test
// completes them; the banner shows while ShowBanner was called more recently than HideBanner.
class FakeImplementation : public AdsService::IAdsImplementation {
public:
    FakeImplementation(std::string implId, std::string priorityId)
        : _implId(std::move(implId)), _priorityId(std::move(priorityId)) {}

    std::string ImplId() const override { return _implId; }
    std::string Description() const override { return "test double"; }
    std::string PriorityId() const override { return _priorityId; }
    void Init(const std::vector<AdsType>& types) override {
        ++initCalls;
        initTypes = types;
    }
    void ShowReward(std::function<void(bool)> callback) override {
        ++shows[AdsType::Reward];
        executing[AdsType::Reward] = true;
        pendingReward = std::move(callback);
    }
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override {
        ++shows[AdsType::RewardedInterstitial];
        executing[AdsType::RewardedInterstitial] = true;
        pendingReward = std::move(callback);
    }
    void ShowInterstitial(std::function<void()> callback) override {
        ++shows[AdsType::Interstitial];
        executing[AdsType::Interstitial] = true;
        pendingInterstitial = std::move(callback);
    }
    void ShowBanner() override {
        ++shows[AdsType::Banner];
        executing[AdsType::Banner] = true;
    }
    void HideBanner() override {
        ++bannerHides;
        executing[AdsType::Banner] = false;
    }
    engine::Vec2 GetBannerSize() override {
        return executing[AdsType::Banner] ? bannerSize : engine::Vec2{0, 0};
    }
    bool AppOpen_IsPaused() const override { return appOpenPaused; }
    void SetAppOpen_IsPaused(bool paused) override { appOpenPaused = paused; }
    engine::Event<>& AppOpen_OnBeforeShow() override { return onBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return onAfterClose; }
    bool IsReadyForShow(AdsType type) override { return ready[type]; }
    bool IsExecutionNow(AdsType type) override { return executing[type]; }
    void Dispose() override {}

    // Ends the pending rewarded show with result.
    void CompleteReward(bool result) {
        executing[AdsType::Reward] = executing[AdsType::RewardedInterstitial] = false;
        auto callback = pendingReward;
        if (callback) callback(result);
    }
    // Ends the pending interstitial.
    void CompleteInterstitial() {
        executing[AdsType::Interstitial] = false;
        auto callback = pendingInterstitial;
        if (callback) callback();
    }
    // Ready for every listed type.
    void SetReady(std::initializer_list<AdsType> types, bool value = true) {
        for (AdsType t : types) ready[t] = value;
    }

    std::map<AdsType, bool> ready;
    std::map<AdsType, bool> executing;
    std::map<AdsType, int> shows;
    int bannerHides = 0;
    int initCalls = 0;
    std::vector<AdsType> initTypes;
    bool appOpenPaused = false;
    engine::Vec2 bannerSize{320, 50};
    std::function<void(bool)> pendingReward;
    std::function<void()> pendingInterstitial;
    engine::Event<> onBeforeShow, onAfterClose;

private:
    std::string _implId, _priorityId;
};

// Settings as they were before the test, put back after it.
class SettingsGuard {
public:
    SettingsGuard() : _saved(engine::Settings::All()) {}
    ~SettingsGuard() {
        engine::Settings::Clear();
        engine::Settings::Merge(_saved);
    }

private:
    nlohmann::json _saved;
};

// A configuration document for tests: one store entry with the given cooldown and check period.
inline std::string TestAppConfig(int cooldownSeconds, int bannerCheckSeconds) {
    return R"({"AppId": "com.cellbreak.escape", "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {
        "InterstitialColdownSeconds": )" +
           std::to_string(cooldownSeconds) + R"(, "BannerCheckDelaySeconds": )" +
           std::to_string(bannerCheckSeconds) +
           R"(}}, "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["vault-runner"]}}})";
}

// A headless game on a temp content folder with the configuration and the built-in priority
// copy, reachability forced on, the data folder as the application's, and the priority
// endpoint on a loopback port nothing answers on (so a download fails at once).
class AdsGame {
public:
    explicit AdsGame(
        const std::string& priorityFile = R"({"ads_priority": ["yandex_standalone", "admob"]})",
        int cooldownSeconds = 5, int bannerCheckSeconds = 2) {
        game.content.Write("resources/AppConfig/com.cellbreak.escape.json",
                           TestAppConfig(cooldownSeconds, bannerCheckSeconds));
        if (!priorityFile.empty())
            game.content.Write("resources/RemotePriority/remotePriority_gp.json", priorityFile);
        engine::Settings::Set("applicationIdentifier", "com.cellbreak.escape");
        engine::Settings::Set("remotePriorityEndpoint", "http://127.0.0.1:9");
        engine::Reachability::SetOverride(
            engine::Reachability::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Application::info().persistentDataPath = game.dataDir();
        engine::Application::info().isDevelopmentBuild = false;
        Framework::AppContainer::Reset();
    }
    ~AdsGame() {
        container.reset();
        engine::Reachability::SetOverride(std::nullopt);
        engine::Application::info().persistentDataPath.clear();
    }

    // Boots the runtime and a container with the configuration, routine host and dispatcher.
    engine::Runtime& Boot() {
        engine::Runtime& rt = game.Boot();
        container = std::make_unique<engine::di::Container>(rt.loaderPtr());
        container->BindInterfacesAndSelfTo<Config::AppConfigProvider, Config::IAppConfigProvider>()
            .FromNew();
        container->Bind<Framework::GlobalCoroutinePlayer>().FromNewComponentOnNewGameObject();
        container->Bind<Framework::IMainThreadExecutor>()
            .To<Framework::MainThreadDispatcher>()
            .FromNewComponentOnNewGameObject();
        container->Start();
        return rt;
    }

    // A new ads service constructed with the container, its implementations replaced by impls.
    AdsService::AdsService* MakeService(
        std::vector<std::shared_ptr<AdsService::IAdsImplementation>> impls) {
        engine::GameObject* obj = engine::Engine::Get().CreateObject("AdsService");
        auto* service = obj->AddComponent<AdsService::AdsService>();
        service->Construct(container.get());
        service->SetImplementations(std::move(impls));
        return service;
    }

    // Runs frames until the log has line (or limit frames passed); true when it appeared.
    bool StepUntilLog(const std::string& line, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (game.rt().capture()->Contains(line)) return true;
            game.rt().Step();
        }
        return game.rt().capture()->Contains(line);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) game.rt().Step();
    }
    engine::LogCapture& log() { return *game.rt().capture(); }

    SettingsGuard settings;
    testing_support::TestGame game;
    std::unique_ptr<engine::di::Container> container;
};

inline const std::vector<AdsType> kStartTypes = {AdsType::Reward, AdsType::AppOpen,
                                                 AdsType::Interstitial, AdsType::Banner};

}  // namespace ads_test
