// A machine without the fonts: one error line per missing face naming the Debian package, no
// text drawn, the rest of the picture drawn. Runs in a fresh process (a death-test child), as
// the fonts are looked up once per process.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.h"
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

}  // namespace
