#pragma once
// Shared pieces of the network adapter tests: a headless game with a configuration that names
// every unit and its delays, a container serving what the adapters resolve, the stand-ins'
// sandbox reset for each test, and helpers that advance simulated time and close test ads
// through real input.

#include <gtest/gtest.h>

#include <string>

#include "ads/FullscreenAdWindows.h"
#include "ads/adapters/SdkAdWindows.h"
#include "ads/adapters/admob/AdmobImplementation.h"
#include "ads/adapters/unityads/UnityAdsImplementation.h"
#include "sdk/Sandbox.h"
#include "sdk/SdkThread.h"
#include "sdk/TestAdWindow.h"
#include "sdk/ump/UserMessagingPlatform.h"
#include "tests/ads/AdsTestSupport.h"

namespace network_test {

using namespace VantaSubmodules::VantaCommon;
using AdsService::AdsType;

inline std::string NetworkAppConfig(bool useAppOpen = true) {
    return std::string(R"({"AppId": "com.cellbreak.escape", "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {
        "InterstitialColdownSeconds": 0, "BannerCheckDelaySeconds": 2,
        "Admob_idInterstitial": "admob-i", "Admob_idReward": "admob-r", "Admob_idBanner": "admob-b",
        "Admob_idAppopen": "admob-o", "Admob_useAppOpen": )") +
           (useAppOpen ? "true" : "false") + R"(,
        "Admob_waitLoadAfterNormalSeconds": 1, "Admob_waitLoadAfterErrorSeconds": 15,
        "UnityAds_gameId": "game", "UnityAds_idInterstitial": "Interstitial_Android",
        "UnityAds_idReward": "Rewarded_Android", "UnityAds_idBanner": "Banner_Android",
        "Yandex_idInterstitial": "y-i", "Yandex_idReward": "y-r", "Yandex_idBanner": "y-b"
        }}, "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["vault-runner"]}}})";
}

class NetworkGame {
public:
    explicit NetworkGame(bool useAppOpen = true) {
        ads.game.content.Write("resources/AppConfig/com.cellbreak.escape.json", NetworkAppConfig(useAppOpen));
        AdsService::AdmobImplementation::ResetStateForTests();
        AdsService::UnityAdsImplementation::ResetStateForTests();
        sdk::SdkThread::SetRealClock(false);
        // Fixed latencies keep the timings of a test readable; closes come at once.
        for (const auto& n : sdk::Sandbox::Networks()) {
            engine::Settings::Set("sandbox." + n + ".latencyMs", 100);
            engine::Settings::Set("sandbox." + n + ".closeAfterSeconds", 0);
        }
        engine::Settings::Set("sandbox.consent.latencyMs", 100);
    }
    ~NetworkGame() { sdk::SdkThread::SetRealClock(false); }

    engine::Runtime& Boot(int width = 1280, int height = 720, float dpi = 96) {
        engine::RuntimeOptions o;
        o.width = width;
        o.height = height;
        o.dpi = dpi;
        ads.game.Boot(o);
        auto& c = ads.container;
        c = std::make_unique<engine::di::Container>(ads.game.rt().loaderPtr());
        c->BindInterfacesAndSelfTo<Config::AppConfigProvider, Config::IAppConfigProvider>().FromNew();
        c->Bind<Framework::GlobalCoroutinePlayer>().FromNewComponentOnNewGameObject();
        c->Bind<Framework::IMainThreadExecutor>().To<Framework::MainThreadDispatcher>().FromNewComponentOnNewGameObject();
        c->Start();
        AdsService::SdkAdWindows::Register();
        return ads.game.rt();
    }
    engine::di::Container* container() { return ads.container.get(); }
    engine::Runtime& rt() { return ads.game.rt(); }
    engine::LogCapture& log() { return *rt().capture(); }
    void Steps(int n) { ads.Steps(n); }
    void Seconds(double s) { Steps(static_cast<int>(s * 60 + 0.5)); }
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (done()) return true;
            rt().Step();
        }
        return done();
    }
    bool StepUntilLog(const std::string& line, double maxSeconds = 60) {
        return StepUntil([&] { return log().Contains(line); }, maxSeconds);
    }
    // Closes the test ad on screen through real input; false when none was up.
    bool CloseAd() {
        return AdsService::FullscreenAdWindows::CloseShowing([this] { rt().Step(); });
    }
    // The consent SDK allows ads (outside the consent region).
    void AllowAds() {
        sdk::ump::ConsentRequestParameters request;
        sdk::ump::ConsentInformation::Update(request, nullptr);
        ASSERT_TRUE(StepUntil([] { return sdk::ump::ConsentInformation::CanRequestAds(); }, 5));
    }
    int Count(const std::string& text) {
        int n = 0;
        for (const auto& line : log().Lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    void Set(const std::string& key, nlohmann::json value) { engine::Settings::Set("sandbox." + key, std::move(value)); }

    ads_test::AdsGame ads{""};
};

}  // namespace network_test
