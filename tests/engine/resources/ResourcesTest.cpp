// Resources by path: UTF-8 paths, the kinds, caching, refusal of paths that leave the root.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// A 3x2 PNG header is enough for the size; the backend decodes pixels.
const unsigned char kPngHeader[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   0,   3,   0,    0,    0,    2,    8, 6, 0, 0,  0};

std::string Wav(float seconds) {
    uint32_t rate = 8000, byteRate = rate * 2, dataSize = static_cast<uint32_t>(byteRate * seconds);
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
    u32(36 + dataSize);
    w += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(byteRate); u16(2); u16(16);
    w += "data";
    u32(dataSize);
    w.append(dataSize, '\0');
    return w;
}

TEST(Resources, LoadsEveryKindByPathIncludingCyrillicNames) {
    testing_support::TempDir dir;
    dir.Write("Localization/Eng_strings.xml", "<settings/>");
    dir.Write("Chapter3/Sound/Сonnect3Item.wav", Wav(0.5f));
    dir.Write("Art/Door.png", std::string(reinterpret_cast<const char*>(kPngHeader), sizeof kPngHeader));
    Resources::SetRoot(dir.path());
    auto text = Resources::LoadText("Localization/Eng_strings");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "<settings/>");
    EXPECT_EQ(Resources::LoadText("Localization/Eng_strings"), text);  // cached
    auto clip = Resources::LoadClip("Chapter3/Sound/Сonnect3Item");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 1e-3);
    auto sprite = Resources::LoadSprite("Art/Door");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->valid);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_TRUE(Resources::LoadBytes("Art/Door.png"));
}

TEST(Resources, MissingBrokenAndEscapingPathsGiveNothing) {
    testing_support::TempDir dir;
    dir.Write("root/Art/Broken.png", "not a png");
    dir.Write("secret.txt", "outside");
    Resources::SetRoot(dir.path() + "/root");
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    EXPECT_FALSE(Resources::LoadText("Nope/Missing"));
    EXPECT_TRUE(capture->Contains("'Nope/Missing' not found"));
    auto broken = Resources::LoadSprite("Art/Broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->valid);
    EXPECT_TRUE(capture->Contains("Broken.png is not a readable PNG"));
    for (const char* path : {"../secret", "/etc/passwd", "Art/../../secret", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
        capture->Clear();
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(capture->Contains("'" + std::string(path) + "' refused")) << path;
        EXPECT_FALSE(capture->Contains("not found")) << path;
    }
    Log::RemoveSink(capture);
}

// A PNG signature and header claiming w x h, then no pixel data at all (a cut download).
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string png(reinterpret_cast<const char*>(kPngHeader), sizeof kPngHeader);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

TEST(Resources, PicturesLargerThanTheLimitAreRefusedFromTheirHeaderWithOneLine) {
    struct Case {
        uint32_t w, h;
        bool accepted;
    };
    const Case cases[] = {{60000, 60000, false}, {16000, 16000, false}, {8193, 10, false},
                          {10, 8193, false},     {0xFFFFFFFFu, 1, false}, {0, 5, false},
                          {8192, 8192, true},    {1, 1, true}};
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::string name = "Art/P" + std::to_string(c.w) + "x" + std::to_string(c.h);
        dir.Write(name + ".png", PngHeader(c.w, c.h));
        Resources::SetRoot(dir.path());
        auto capture = std::make_shared<LogCapture>();
        Log::AddSink(capture);
        auto sprite = Resources::LoadSprite(name);
        Resources::LoadSprite(name);  // cached: no second line
        Log::RemoveSink(capture);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->valid, c.accepted);
        EXPECT_EQ(capture->Count(name + ".png"), c.accepted ? 0 : 1);
        if (c.accepted) {
            EXPECT_EQ(sprite->width, static_cast<int>(c.w));
            EXPECT_EQ(sprite->height, static_cast<int>(c.h));
        }
    }
}

// Start-up names its first scenes before the window (and its preloader) exists: the last few
// wait for the preloader, later ones go straight to it, and none are kept without bound.
TEST(Resources, ScenesNamedBeforeThePreloaderReachItWhenItIsInstalled) {
    Resources::SetScenePreloader([](const std::string&, bool) {});  // drops what an earlier test left
    Resources::SetScenePreloader(nullptr);
    for (const char* scene : {"A", "B", "C", "B", "D", "E", "F"}) Resources::PreloadScene(scene);
    std::vector<std::string> named;
    Resources::SetScenePreloader([&](const std::string& s, bool) { named.push_back(s); });
    EXPECT_EQ(named, (std::vector<std::string>{"B", "D", "E", "F"}));
    Resources::PreloadScene("G");
    EXPECT_EQ(named.back(), "G");
    Resources::SetScenePreloader(nullptr);
    Resources::PreloadScene("H");
    EXPECT_EQ(named.size(), 5u);
    Resources::SetScenePreloader([&](const std::string& s, bool) { named.push_back(s); });
    EXPECT_EQ(named.back(), "H");
    Resources::SetScenePreloader(nullptr);
}

TEST(ApplicationFacts, OpenUrlRefusesOtherSchemesAndRecordsTheAddress) {
    auto& info = Application::info();
    bool open = info.openUrls;
    info.openUrls = false;  // record only: no browser in tests
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/page?x=1;rm -rf /"));
    EXPECT_EQ(Application::lastOpenedUrl(), "https://example.invalid/page?x=1;rm -rf /");
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    info.openUrls = open;
}

TEST(ApplicationFacts, DeviceIdentifierReplacesTheOldFileInsteadOfWritingIntoIt) {
    // A torn earlier write left the file empty. The new id must arrive by replacing the file
    // whole: a second name for the old file shows whether the bytes went into it in place.
    testing_support::TempDir dir;
    std::string file = dir.path() + "/device-id";
    std::ofstream(file).close();
    std::filesystem::create_hard_link(file, dir.path() + "/old-device-id");
    std::string id = Application::LoadOrCreateDeviceId(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "/old-device-id"), 0u) << "written in place";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // A launch killed while writing leaves its temporary; the next one clears it away.
    std::ofstream(file + ".tmp") << "0123";
    EXPECT_EQ(Application::LoadOrCreateDeviceId(dir.path()), id);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST(ApplicationFacts, DeviceIdentifierIsStableAndLocaleParses) {
    testing_support::TempDir dir;
    std::string id = Application::LoadOrCreateDeviceId(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Application::LoadOrCreateDeviceId(dir.path()), id);
    struct Case {
        const char* name;
        SystemLanguage language;
    };
    const Case cases[] = {{"ru_RU.UTF-8", SystemLanguage::Russian}, {"Korean", SystemLanguage::Korean},
                          {"de", SystemLanguage::German},           {"en-US", SystemLanguage::English},
                          {"xx_YY", SystemLanguage::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromName(c.name), c.language) << c.name;
}

}  // namespace
