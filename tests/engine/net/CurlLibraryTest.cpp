// Loading libcurl at run time: a machine without it, or with something else under its name,
// gets a reason instead of a crash.

#include <gtest/gtest.h>

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

TEST(CurlLibraryTest, LoadsTheInstalledLibraryAndNamesWhatIsMissingElsewhere) {
    struct Case {
        const char* file;
        bool loads;
        const char* why;
    };
    for (const Case& c : {Case{kCurlLibrary, true, ""},
                          Case{"libcurl-not-installed.so.9", false, "cannot load libcurl-not-installed.so.9"},
                          Case{"libz.so.1", false, "no curl_global_init in libcurl"}}) {
        CurlApi api{};
        std::string why = "stale";
        EXPECT_EQ(LoadCurlLibrary(c.file, api, why), c.loads) << c.file;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
        if (c.loads) {
            EXPECT_TRUE(why.empty());
            EXPECT_TRUE(api.easy_setopt && api.free);
        }
    }
}

}  // namespace
}  // namespace engine
