// The executable's command line as a tester meets it: every refused option or settings file
// prints one line naming it and exits with status 2, before anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunProcess.h"
#include "tests/support/TestContent.h"

namespace {

std::pair<std::string, int> RunCellbreak(const std::string& arguments) {
    return testing_support::RunCommand(std::string(CELLBREAK_EXE) + " " + arguments);
}

TEST(CommandLine, RefusedOptionsPrintOneLineAndExitWithStatusTwo) {
    testing_support::TempDir dir;
    // The JSON breaks off after the colon, so the file can be opened but not parsed.
    dir.Write("broken-settings.json", "{\"startScene\": ");
    std::string data = " --data-dir " + dir.path() + "/data";
    struct Case {
        std::string arguments;
        std::string printed;
    };
    const Case cases[] = {
        {"--settings " + dir.path() + "/broken-settings.json", "broken-settings.json"},
        {"--set startScene", "'startScene' is not KEY=VALUE"},
        {"--set =x", "'=x' is not KEY=VALUE"},
        {"--set startScne=MenuStart", "names no known setting (known: "},
        {"--frames -5", "--frames"},
        {"--frames 1 --data-dir ''", "--data-dir must name a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A case that brings its own --data-dir must not get a second one, or the empty value
        // under test would not be the only one given.
        bool ownDataDir = c.arguments.find("--data-dir") != std::string::npos;
        auto [output, status] =
            RunCellbreak("--headless " + c.arguments + (ownDataDir ? "" : data));
        EXPECT_EQ(status, 2) << output;
        EXPECT_NE(output.find(c.printed), std::string::npos) << output;
    }
    // Looked at before the accepted run below, which is pointed at the same folder and could
    // create the file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/data/prefs.db")) << "nothing started";

    // The counterpart to the refusals: the same kind of command line in valid form ends with
    // status 0, so the failures above come from the bad options and not from the shared ones.
    auto [output, status] = RunCellbreak("--headless --frames 2 --set startScene=MenuStart" + data);
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
