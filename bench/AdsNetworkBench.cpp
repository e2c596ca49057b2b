// The ad networks' main-thread cost, against the SDK stand-ins.
//   BM_AdCycleMainThreadCost: one full rewarded cycle through the ads service and the AdMob
//   adapter (request, load answer, show, close, callback, next load answer), with the stand-in
//   answering at once on the simulated clock. Reported time: main-thread CPU time of the cycle
//   minus that of as many idle frames, so the stand-in's own latency and the engine's empty
//   frames are left out. Target: under 1 ms.
//   BM_FramesWhileAnswersArrive: three networks on the wall clock with 0-2 ms latencies and
//   random outcomes, shows requested and closed as fast as they come, for 3 s of frames.
//   Counters: max_frame_ms and p99_frame_ms (main-thread CPU time per frame). Target: no frame
//   over 2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "ads/AdsImplementations.h"
#include "ads/AdsService.h"
#include "ads/adapters/admob/AdmobImplementation.h"
#include "ads/adapters/unityads/UnityAdsImplementation.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/di/Container.h"
#include "engine/net/Reachability.h"
#include "framework/AppConfigProvider.h"
#include "framework/AppContainer.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/MainThreadDispatcher.h"
#include "sdk/Sandbox.h"
#include "sdk/SdkThread.h"
#include "sdk/TestAdWindow.h"
#include "sdk/ump/UserMessagingPlatform.h"

namespace {

using namespace VantaSubmodules::VantaCommon;
namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A headless engine with the configuration, a container and the ads service over the given
// networks; everything is torn down with it.
class AdsBenchGame {
public:
    explicit AdsBenchGame(bool allNetworks) {
        _dir = fs::temp_directory_path() / ("cellbreak-ads-bench-" + std::to_string(::getpid()));
        fs::create_directories(_dir / "content/resources/AppConfig");
        fs::create_directories(_dir / "content/resources/RemotePriority");
        fs::create_directories(_dir / "content/scenes");
        std::ofstream(_dir / "content/resources/AppConfig/com.cellbreak.escape.json") << R"({"AppId":
            "com.cellbreak.escape", "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"InterstitialColdownSeconds": 0,
            "BannerCheckDelaySeconds": 5, "Admob_waitLoadAfterNormalSeconds": 0, "Admob_waitLoadAfterErrorSeconds": 0,
            "UnityAds_gameId": "game", "UnityAds_idInterstitial": "Interstitial_Android",
            "UnityAds_idReward": "Rewarded_Android", "UnityAds_waitLoadAfterNormalSeconds": 0,
            "UnityAds_waitLoadAfterErrorSeconds": 0, "Yandex_waitLoadAfterNormalSeconds": 0,
            "Yandex_waitLoadAfterErrorSeconds": 0}},
            "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": []}}})";
        std::ofstream(_dir / "content/resources/RemotePriority/remotePriority_gp.json")
            << R"({"ads_priority": ["admob", "yandex_standalone", "unityads_standalone"]})";
        _saved = engine::Settings::All();
        engine::Settings::Set("applicationIdentifier", "com.cellbreak.escape");
        engine::Settings::Set("remotePriorityEndpoint", "http://127.0.0.1:9");
        for (const auto& n : sdk::Sandbox::Networks()) {
            engine::Settings::Set("sandbox." + n + ".latencyMs", 0);
            engine::Settings::Set("sandbox." + n + ".closeAfterSeconds", 0);
        }
        engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::ReachableViaLocalAreaNetwork);
        AdsService::AdmobImplementation::ResetStateForTests();
        AdsService::UnityAdsImplementation::ResetStateForTests();
        Framework::AppContainer::Reset();
        engine::RuntimeOptions o;
        o.contentDir = (_dir / "content").string();
        o.logToStderr = false;
        o.logToFile = false;
        _rt = std::make_unique<engine::Runtime>(o);
        _container = std::make_unique<engine::di::Container>(_rt->loaderPtr());
        _container->BindInterfacesAndSelfTo<Config::AppConfigProvider, Config::IAppConfigProvider>().FromNew();
        _container->Bind<Framework::GlobalCoroutinePlayer>().FromNewComponentOnNewGameObject();
        _container->Bind<Framework::IMainThreadExecutor>().To<Framework::MainThreadDispatcher>().FromNewComponentOnNewGameObject();
        _container->Start();
        sdk::ump::ConsentInformation::Update({}, nullptr);
        auto* obj = _rt->engine().CreateObject("AdsService");
        service = obj->AddComponent<AdsService::AdsService>();
        service->Construct(_container.get());
        auto impls = AdsService::AdsImplementations::Create(_container.get());
        if (!allNetworks) impls.resize(1);  // AdMob alone
        service->SetImplementations(impls);
        service->Init({AdsService::AdsType::Reward, AdsService::AdsType::Interstitial});
        for (int i = 0; i < 240; ++i) _rt->Step();  // gates, SDK start, first loads
    }
    ~AdsBenchGame() {
        sdk::SdkThread::SetRealClock(false);
        sdk::SdkThread::ResetAll();  // nothing answers into the services torn down below
        _container.reset();
        _rt.reset();
        engine::Settings::Clear();
        engine::Settings::Merge(_saved);
        engine::Reachability::SetOverride(std::nullopt);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    void Step() { _rt->Step(); }
    // Closes a test ad that is up; true when one was.
    static bool CloseAd() {
        if (sdk::TestAdWindow* w = sdk::TestAdWindow::ShowingFullscreen()) {
            w->PressClose();
            return true;
        }
        return false;
    }

    AdsService::AdsService* service = nullptr;

private:
    fs::path _dir;
    nlohmann::json _saved;
    std::unique_ptr<engine::Runtime> _rt;
    std::unique_ptr<engine::di::Container> _container;
};

void BM_AdCycleMainThreadCost(benchmark::State& state) {
    AdsBenchGame game(false);
    using AdsService::AdsType;
    if (!game.service->IsReadyForShow_RealAd(AdsType::Reward)) {
        state.SkipWithError("AdMob did not load");
        return;
    }
    double idle0 = ThreadCpuSeconds();
    for (int i = 0; i < 600; ++i) game.Step();
    double idleFrame = (ThreadCpuSeconds() - idle0) / 600;
    long frames = 0, cycles = 0;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        int f = 0;
        bool done = false;
        game.service->ShowReward([&](bool) { done = true; });
        while ((!done || !game.service->IsReadyForShow_RealAd(AdsType::Reward)) && f < 600) {
            AdsBenchGame::CloseAd();
            game.Step();
            ++f;
        }
        double spent = ThreadCpuSeconds() - t0 - f * idleFrame;
        state.SetIterationTime(std::max(0.0, spent));
        frames += f;
        ++cycles;
        if (!done) state.SkipWithError("the cycle did not end");
    }
    state.counters["frames_per_cycle"] = static_cast<double>(frames) / std::max(1L, cycles);
    state.counters["idle_frame_us"] = idleFrame * 1e6;
}
BENCHMARK(BM_AdCycleMainThreadCost)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FramesWhileAnswersArrive(benchmark::State& state) {
    AdsBenchGame game(true);
    using AdsService::AdsType;
    sdk::SdkThread::SetRealClock(true);
    for (const auto& n : sdk::Sandbox::Networks()) {
        engine::Settings::Set("sandbox." + n + ".latencyMs", nlohmann::json::array({0, 2}));
        engine::Settings::Set("sandbox." + n + ".fill", 0.8);
        engine::Settings::Set("sandbox." + n + ".showError", 0.1);
    }
    std::mt19937 rng(7);
    std::vector<double> frameMs;
    long shows = 0;
    for (auto _ : state) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            double t0 = ThreadCpuSeconds();
            if (!AdsBenchGame::CloseAd() && !game.service->IsAnyFullscreenAdsShowing()) {
                if (rng() % 2) {
                    game.service->ShowInterstitial(nullptr);
                } else {
                    game.service->ShowReward(nullptr);
                }
                ++shows;
            }
            game.Step();
            frameMs.push_back((ThreadCpuSeconds() - t0) * 1e3);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    sdk::SdkThread::SetRealClock(false);
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["show_requests"] = static_cast<double>(shows);
    state.counters["max_frame_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["p99_frame_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() * 99 / 100];
}
BENCHMARK(BM_FramesWhileAnswersArrive)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
