// Plays that need a local server: the executable runs a play from tests/plays/served while a
// server on a free loopback port answers what the play's game asks for.

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/support/TestContent.h"

namespace {

// Runs the executable on a play; returns the exit status and fills output.
int RunPlay(const std::string& play, const std::string& args, std::string& output) {
    testing_support::TempDir data;
    std::string cmd = std::string(CELLBREAK_EXE) + " --headless --script " + CELLBREAK_TEST_DIR +
                      "/plays/served/" + play + " --data-dir " + data.path() + " --set reachability=lan " + args +
                      " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServedPlay, APriorityFileFromTheServerReordersTheNetworksAndDropsOne) {
    httplib::Server server;
    int requests = 0;
    server.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(R"({"ads_priority": ["unityads_standalone", "admob"]})", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string output;
    int status = RunPlay("ads-remote-priority.play",
                         "--set remotePriorityEndpoint=http://127.0.0.1:" + std::to_string(port), output);
    server.stop();
    thread.join();
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(requests, 1);
    EXPECT_NE(output.find("RemotePriority - REMOVED: (1) [Yandex, ]"), std::string::npos) << output;
}

}  // namespace
