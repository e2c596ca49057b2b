// A machine without the fonts: one error line per missing face naming the Debian package, no
// text drawn, the rest of the picture drawn. Fonts opened ahead on the warm-up thread draw
// exactly as fonts opened when first drawn. Each runs in a fresh process (a death-test child),
// as the fonts are looked up once per process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/core/Log.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine;
using namespace sdl_test;

namespace {

// Renders Latin and Hangul text twice with fontconfig seeing no fonts at all; exits 0 when
// exactly one line named each package and nothing but the rectangle was drawn.
[[noreturn]] void RenderWithoutFonts(const std::string& dir) {
    std::string conf = dir + "/fonts.conf";
    std::FILE* f = std::fopen(conf.c_str(), "w");
    std::fputs("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>", f);
    std::fputs((dir + "/cache").c_str(), f);
    std::fputs("</cachedir></fontconfig>\n", f);
    std::fclose(f);
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    Log::AddSink(std::make_shared<StderrLogSink>());
    DrawItem latin, hangul, box;
    latin.kind = hangul.kind = DrawItem::Kind::Text;
    latin.text = "Escape";
    hangul.text = "탈출";
    latin.center = {50, 25};
    hangul.center = {50, 75};
    latin.size = hangul.size = {100, 50};
    box.center = {5, 5};
    box.size = {10, 10};
    std::string file = dir + "/nofonts.png";
    bool ok = sdl::RenderToPng({latin, hangul, box}, 100, 100, file) &&
              sdl::RenderToPng({latin, hangul, box}, 100, 100, file);
    Picture p(file);
    bool noText =
        p.ok() && p.CountBright(10, 10, 100, 100) == 0 && p.CountBright(0, 0, 10, 10) == 100;
    int dejavu = capture->Count("fonts-dejavu-core"), nanum = capture->Count("fonts-nanum");
    std::_Exit(ok && noText && dejavu == 1 && nanum == 1 ? 0 : 1);
}

TEST(SdlFontsDeathTest, MissingFontsLogOneLineNamingThePackageAndDrawNoText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TempDir dir;
    EXPECT_EXIT(RenderWithoutFonts(dir.path()), ::testing::ExitedWithCode(0),
                "install the Debian package fonts-dejavu-core");
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Draws Latin, Hangul and Cyrillic texts, regular and bold, at sizes other than the one fonts are
// opened at ahead, into file; with warm set the fonts are found and opened on the warm-up thread
// first.
[[noreturn]] void RenderTexts(const std::string& file, bool warm) {
    if (warm) sdl::SdlFonts::WarmUp();
    std::vector<DrawItem> items;
    const char* texts[] = {"Escape", "탈출", "Побег"};
    for (int i = 0; i < 6; ++i) {
        DrawItem t;
        t.kind = DrawItem::Kind::Text;
        t.text = texts[i % 3];
        t.bold = i >= 3;
        t.fontSize = i % 2 ? 40 : 17;
        t.center = {100, 25.0f + 50 * i};
        t.size = {200, 50};
        items.push_back(t);
    }
    std::_Exit(sdl::RenderToPng(items, 200, 300, file) ? 0 : 1);
}

TEST(SdlFontsDeathTest, FontsOpenedAheadDrawAsFontsOpenedWhenFirstUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The children run this test again from its start: they draw into the parent's folder.
    testing_support::TempDir dir;
    const char* parent = std::getenv("CELLBREAK_FONTS_TEST_DIR");
    const std::string folder = parent ? parent : dir.path();
    setenv("CELLBREAK_FONTS_TEST_DIR", folder.c_str(), 1);
    const std::string ahead = folder + "/ahead.png", later = folder + "/later.png";
    EXPECT_EXIT(RenderTexts(ahead, true), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RenderTexts(later, false), ::testing::ExitedWithCode(0), "");
    Picture a(ahead), b(later);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_GT(a.CountBright(0, 0, 200, 300), 500);  // the texts are there
    EXPECT_EQ(ReadBytes(ahead), ReadBytes(later));
}

}  // namespace
