// Loading SDL_ttf and fontconfig at run time: a machine without them, or with something else
// under their names, gets a reason instead of a crash.

#include <gtest/gtest.h>

#include "engine/backend/sdl/TextLibrary.h"

namespace engine::sdl {
namespace {

TEST(TextLibraryTest, LoadsTheInstalledLibrariesAndNamesWhatIsMissingElsewhere) {
    struct Case {
        const char* ttf;
        const char* fontconfig;
        bool loads;
        const char* why;
    };
    for (const Case& c : {
             Case{kTtfLibrary, kFontconfigLibrary, true, ""},
             Case{"libSDL2_ttf-not-installed.so.9", kFontconfigLibrary, false,
                  "cannot load libSDL2_ttf-not-installed.so.9"},
             Case{kTtfLibrary, "libfontconfig-not-installed.so.9", false,
                  "cannot load libfontconfig-not-installed.so.9"},
             Case{"libz.so.1", kFontconfigLibrary, false, "no TTF_WasInit in SDL_ttf"},
             Case{kTtfLibrary, "libz.so.1", false, "no FcInit in fontconfig"},
         }) {
        TextApi api{};
        std::string why = "stale";
        EXPECT_EQ(LoadTextLibrary(c.ttf, c.fontconfig, api, why), c.loads) << c.ttf;
        EXPECT_NE(why.find(c.why), std::string::npos)
            << c.ttf << ", " << c.fontconfig << ": " << why;
        if (c.loads) {
            EXPECT_TRUE(why.empty());
            EXPECT_TRUE(api.ttf_RenderUTF8_Blended && api.fc_PatternGetInteger);
        }
    }
    EXPECT_NE(TextLibrary(), nullptr) << TextLibraryError();
}

}  // namespace
}  // namespace engine::sdl
