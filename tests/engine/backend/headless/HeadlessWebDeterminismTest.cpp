// A headless run of the executable gives the same result every time, also while a web request
// is in flight: ten runs of one play against a local server whose answers come after a
// different real delay each time must print exactly the same lines.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "tests/support/RunProcess.h"
#include "tests/support/TestContent.h"

namespace {

namespace fs = std::filesystem;

TEST(HeadlessWebDeterminism, TenRunsOfAPlayThatDownloadsThePriorityPrintTheSame) {
    httplib::Server server;
    std::mt19937 jitter{std::random_device{}()};
    std::mutex jitterMutex;
    server.Get("/ads/ads.php", [&](const httplib::Request&, httplib::Response& response) {
        int delayMs = 0;
        {
            std::lock_guard lock(jitterMutex);
            delayMs = std::uniform_int_distribution<int>(0, 120)(jitter);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        response.set_content(R"({"ads_priority": ["admob", "yandex_standalone"]})",
                             "application/json");
    });
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    testing_support::TempDir dir;
    dir.Write("download.play",
              "wait 3\n"
              "expect log \"RemotePriority - APPLY: (2) [admob, yandex_standalone, ]\"\n"
              "expect no-log \"downloading is very long\"\n");
    std::string data = dir.path() + "/data";
    std::string command = std::string(CELLBREAK_EXE) + " --headless --script " + dir.path() +
                          "/download.play --data-dir " + data +
                          " --set remotePriorityEndpoint=http://127.0.0.1:" + std::to_string(port);

    std::string first;
    for (int run = 0; run < 10; ++run) {
        fs::remove_all(data);  // every run starts as a first launch
        auto [output, status] = testing_support::RunCommand(command);
        ASSERT_EQ(status, 0) << "run " << run << ":\n" << output;
        EXPECT_NE(output.find("RemotePriority - downloading time="), std::string::npos) << output;
        if (run == 0) {
            first = output;
        } else {
            ASSERT_EQ(output, first) << "run " << run << " differs from the first";
        }
    }
    server.stop();
    thread.join();
}

}  // namespace
