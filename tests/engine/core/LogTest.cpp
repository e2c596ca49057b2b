// The log facade's bounds: a huge line is cut for every sink, and the log file is rotated at a
// size, keeping one previous file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TestContent.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogTest, HugeLineIsCutAtACharacterBoundaryWithItsSize) {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    // Two-byte letters, so the cut falls in the middle of one unless it looks.
    std::string huge = "value=x" + std::string(20000, ' ');
    for (int i = 0; i < 30000; ++i) huge += "ж";
    Log::Error(huge);
    Log::Info("short line");
    Log::RemoveSink(capture);

    auto lines = capture->Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string& cut = lines[0].text;
    EXPECT_LE(cut.size(), Log::kMaxLineBytes + 32);
    EXPECT_EQ(cut.rfind("value=x", 0), 0u);
    std::string tail = "... (" + std::to_string(huge.size()) + " bytes)";
    ASSERT_GT(cut.size(), tail.size());
    EXPECT_EQ(cut.substr(cut.size() - tail.size()), tail);
    std::string kept = cut.substr(0, cut.size() - tail.size());
    EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
    EXPECT_NE(static_cast<unsigned char>(huge[kept.size()]) & 0xC0, 0x80u) << "cut inside a letter";
    EXPECT_EQ(lines[1].text, "short line");
}

TEST(LogTest, FileIsRotatedAtItsSizeKeepingOnePreviousFile) {
    testing_support::TempDir dir;
    fs::path file = fs::path(dir.path()) / "cellbreak.log";
    {
        std::ofstream(file) << "[info] from the run before\n";
        FileLogSink sink(file.string(), 1000);
        std::string line(100, 'a');
        for (int i = 0; i < 35; ++i) {
            line[0] = static_cast<char>('A' + i % 26);
            sink.Write(LogLevel::Info, line);
        }
    }
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(fs::exists(file.string() + ".1"));
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(file.string() + ".1"), 1000u);
    // The newest line is in the current file; the oldest ones are gone with older rotations.
    std::string current = ReadAll(file);
    EXPECT_NE(current.find("[info] I" + std::string(99, 'a')), std::string::npos);
    EXPECT_EQ((current + ReadAll(file.string() + ".1")).find("from the run before"),
              std::string::npos);
}

}  // namespace
}  // namespace engine
