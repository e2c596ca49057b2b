// Start-up marks: written in the order made, with rising times, once; nothing after that.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/StartupTrace.h"

namespace engine {
namespace {

// The variable is read once per process: this test sets it before the first mark.
TEST(StartupTraceTest, MarksAreWrittenOnceInOrderWithRisingTimes) {
    std::string file = (std::filesystem::temp_directory_path() /
                        ("startup-trace-" + std::to_string(::getpid()) + ".txt"))
                           .string();
    ::setenv("CELLBREAK_STARTUP_TRACE", file.c_str(), 1);
    ASSERT_TRUE(StartupTrace::enabled()) << "the variable was read before this test set it";
    StartupTrace::Mark("main");
    StartupTrace::Mark("window");
    for (int i = 0; i < StartupTrace::kMaxMarks; ++i) StartupTrace::Mark("again");  // past the limit
    StartupTrace::Write();
    StartupTrace::Mark("late");
    StartupTrace::Write();  // neither adds nor rewrites

    std::ifstream in(file);
    std::vector<std::string> names;
    long long previous = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word, name;
        long long ns = 0;
        fields >> word >> name >> ns;
        EXPECT_EQ(word, "mark");
        EXPECT_GE(ns, previous) << line;
        previous = ns;
        names.push_back(name);
    }
    ASSERT_EQ(names.size(), static_cast<size_t>(StartupTrace::kMaxMarks));
    EXPECT_EQ(names[0], "main");
    EXPECT_EQ(names[1], "window");
    EXPECT_EQ(names.back(), "again");
    std::filesystem::remove(file);
    ::unsetenv("CELLBREAK_STARTUP_TRACE");
}

}  // namespace
}  // namespace engine
