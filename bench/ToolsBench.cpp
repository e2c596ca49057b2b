// The developer tools' overlay and the cross links panel, on the real content.
//   BM_MenuFrameDevTools/0: one main-menu frame without the developer tools (their object removed)
//   BM_MenuFrameDevTools/1: the same with the tools present and switched off
//   BM_MenuFrameDevTools/2: the same with the overlay on (tool bar and frame-rate meter)
//   BM_CrossLinks50: opens the cross links panel against a local server listing 50 games and
//   runs frames until every icon is in; the counter max_frame_ms is the longest frame, and
//   max_frame_without_web_pump_ms the longest without the engine's web pump (libcurl's work).
// Headless frames: logic and layout, no drawing.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "crosspromo/CrossHeadController.h"
#include "devtools/CheatService.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/AppContainer.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir(const char* name) {
    return fs::temp_directory_path() / (std::string("cellbreak-") + name + "-" + std::to_string(::getpid()));
}

engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.dataDir = data.string();
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

void StartGame(engine::Runtime& rt, const fs::path& data) {
    engine::Settings::Clear();
    engine::Settings::LoadFile(std::string(CELLBREAK_CONTENT_DIR) + "/settings.json");
    engine::Settings::Set("remotePriorityEndpoint", "offline:priority");
    engine::Settings::Set("crossLinksListUrl", "offline:links");
    engine::Settings::Set("devToolsAtStartInDevelopment", false);
    engine::Application::info().persistentDataPath = data.string();
    engine::PlayerPrefs::SetInt("FirstPlay", 1);
    engine::PlayerPrefs::SetInt("Language", 1);
    VantaSubmodules::VantaCommon::Framework::AppContainer::Reset();
    rt.LoadScene("Start");
    for (int i = 0; i < 10; ++i) rt.Step();
}

void BM_MenuFrameDevTools(benchmark::State& state) {
    fs::path data = DataDir("tools-bench");
    {
        engine::Runtime rt(Options(data));
        StartGame(rt, data);
        auto* tools = engine::GameObject::FindIncludingInactive("CheatService");
        auto* service = tools ? tools->GetComponent<Vanta_common::Cheats::CheatService>() : nullptr;
        if (!service || rt.engine().activeSceneName() != "MenuStart") {
            state.SkipWithError("no developer tools or no main menu");
            return;
        }
        if (state.range(0) == 0) engine::GameObject::Destroy(tools);
        if (state.range(0) == 2) {
            service->Enable();
            service->OpenToolBar();
        }
        for (int i = 0; i < 5; ++i) rt.Step();
        for (auto _ : state) rt.Step();
    }
    VantaSubmodules::VantaCommon::Framework::AppContainer::Reset();
    fs::remove_all(data);
}
BENCHMARK(BM_MenuFrameDevTools)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_CrossLinks50(benchmark::State& state) {
    std::ifstream in(std::string(CELLBREAK_CONTENT_DIR) + "/resources/CrossPromo/BackFill/tidewatch_Icon.png",
                     std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();
    std::string list;
    for (int i = 0; i < 50; ++i) {
        std::string n = "Game " + std::to_string(i);
        list += n + "|" + n + "|" + n + "|" + n + "|" + n + "|" + n + "|" + n + "|icon" + std::to_string(i) +
                ".png|com.bench.game" + std::to_string(i) + "|" + std::to_string(1000 + i) + "\n";
    }
    httplib::Server server;
    server.Get("/links.txt", [&](const httplib::Request&, httplib::Response& r) { r.set_content(list, "text/plain"); });
    server.Get(R"(/icon/.*)", [&](const httplib::Request&, httplib::Response& r) { r.set_content(png.str(), "image/png"); });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));

    fs::path data = DataDir("crosslinks-bench");
    double worst = 0, worstWithoutPump = 0;
    std::vector<double> frames;
    {
        engine::Runtime rt(Options(data));
        StartGame(rt, data);
        std::string base = "http://127.0.0.1:" + std::to_string(port);
        engine::Settings::Set("crossLinksListUrl", base + "/links.txt");
        engine::Settings::Set("crossLinksIconUrl", base + "/icon/");
        auto* panelObject = engine::GameObject::FindIncludingInactive("CrossLinksPanel");
        auto* panel = panelObject ? panelObject->GetComponent<VantaSubmodules::VantaCommon::CrossPromo::CrossHeadController>() : nullptr;
        if (!panel) {
            state.SkipWithError("no cross links panel in the main menu");
        } else {
            for (auto _ : state) {
                panel->Open();
                auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while ((panel->Elements().size() < 50 || engine::WebRequests::InFlight() > 0) &&
                       std::chrono::steady_clock::now() < giveUp) {
                    // A frame on the real clock, as the window runs it (Runtime::Step would hold
                    // the simulated clock for the answers). The web pump is advanced first on its
                    // own, so the frame's time splits into the pump and the rest.
                    auto t0 = std::chrono::steady_clock::now();
                    engine::WebRequests::Poll();
                    auto t1 = std::chrono::steady_clock::now();
                    rt.engine().Frame(1.0 / 60);
                    auto t2 = std::chrono::steady_clock::now();
                    using Ms = std::chrono::duration<double, std::milli>;
                    worst = std::max(worst, Ms(t2 - t0).count());
                    worstWithoutPump = std::max(worstWithoutPump, Ms(t2 - t1).count());
                    frames.push_back(Ms(t2 - t0).count());
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
                if (panel->Elements().size() != 50) state.SkipWithError("the 50 games did not all arrive");
                state.PauseTiming();
                panel->Close();
                rt.Step();
                state.ResumeTiming();
            }
        }
    }
    state.counters["max_frame_ms"] = worst;
    state.counters["max_frame_without_web_pump_ms"] = worstWithoutPump;
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["p50_frame_ms"] = frames[frames.size() / 2];
        state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100];
        state.counters["frames"] = static_cast<double>(frames.size());
    }
    server.stop();
    thread.join();
    VantaSubmodules::VantaCommon::Framework::AppContainer::Reset();
    fs::remove_all(data);
}
BENCHMARK(BM_CrossLinks50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
