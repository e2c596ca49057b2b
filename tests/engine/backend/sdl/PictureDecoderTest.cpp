// Pictures decoded ahead of need: what a scene names, the worker's hand-over to the renderer,
// and that a picture wished for and never used (or broken) shows nothing and logs nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine;
using namespace sdl_test;

namespace {

class PictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("resources/Art/Broken.png",
                  std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10junk", 29));
        QuadrantSprite(dir.path() + "/resources/Art/Wall.png");
        QuadrantSprite(dir.path() + "/resources/Art/Door.png", 32, 32);
        QuadrantSprite(dir.path() + "/resources/Art/Knob.png", 8, 8);
        dir.Write("prefabs/DoorPrefab.json",
                  R"({"name": "Door", "sprite": {"image": "Art/Door"},
                      "children": [{"prefab": "DoorPrefab"}]})");  // names itself: followed once
        dir.Write("scenes/Room.json", R"({"objects": [
            {"name": "Wall", "sprite": {"image": "Art/Wall", "size": [10, 6]}},
            {"prefab": "DoorPrefab"},
            {"name": "Ui", "components": [{"type": "Image", "sprite": "Art/Knob"}]},
            {"name": "Gone", "sprite": {"image": "Art/Missing"}},
            {"name": "Bad", "sprite": {"image": "Art/Broken"}},
            {"name": "Text", "components": [{"type": "Text", "text": "a/b is not a picture"}]},
            {"prefab": "../escape"}]})");
        dir.Write("scenes/Broken.json", "{\"objects\": [");
        Resources::SetRoot(dir.path() + "/resources");
        Log::AddSink(capture);
    }
    void TearDown() override { Log::RemoveSink(capture); }
    std::string File(const std::string& name) {
        return dir.path() + "/resources/Art/" + name + ".png";
    }

    testing_support::TempDir dir;
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
};

TEST_F(PictureDecoderTest, ScenePicturesAreWhatItsDocumentAndPrefabsNameQuietly) {
    auto files = sdl::PictureDecoder::ScenePictures("Room");
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected{File("Broken"), File("Door"), File("Knob"), File("Wall")};
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(sdl::PictureDecoder::ScenePictures("Broken").empty());
    EXPECT_TRUE(sdl::PictureDecoder::ScenePictures("NoSuchScene").empty());
    EXPECT_TRUE(sdl::PictureDecoder::ScenePictures("../scenes/Room").empty());
    EXPECT_EQ(capture->Size(), 0u);
}

TEST_F(PictureDecoderTest, WishedPicturesAreHandedOverOnceAndBrokenOnesSayNothingUntilUsed) {
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.WantScene("Room");
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    EXPECT_EQ(decoder.waiting(), 4u);
    auto wall = decoder.Take(File("Wall"));
    ASSERT_TRUE(wall);
    ASSERT_TRUE(wall->surface);
    EXPECT_EQ(wall->surface->w, 64);
    EXPECT_TRUE(wall->opaque);
    SDL_FreeSurface(wall->surface);
    EXPECT_FALSE(decoder.Take(File("Wall"))) << "handed over once";
    auto broken = decoder.Take(File("Broken"));
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->surface);
    EXPECT_FALSE(broken->error.empty());
    EXPECT_EQ(capture->Size(), 0u) << "nothing said until the renderer uses it";
    for (const char* name : {"Door", "Knob"})
        if (auto d = decoder.Take(File(name)); d && d->surface) SDL_FreeSurface(d->surface);
    EXPECT_EQ(decoder.waiting(), 0u);
}

// A picture the renderer lets go (its view was left) is decoded again when the scenes wished
// for lately use it: the view just left is usually one of the views ahead.
TEST_F(PictureDecoderTest, PicturesLetGoDecodeAgainForTheScenesWishedLately) {
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.WantScene("Room");
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    auto wall = decoder.Take(File("Wall"));
    ASSERT_TRUE(wall && wall->surface);
    SDL_FreeSurface(wall->surface);
    decoder.Held(File("Wall"), true);
    decoder.WishAgain();
    SDL_Delay(50);
    EXPECT_EQ(decoder.waiting(), 3u) << "held by the renderer: not decoded again";
    decoder.Held(File("Wall"), false);
    decoder.WishAgain();
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    auto again = decoder.Take(File("Wall"));
    ASSERT_TRUE(again && again->surface);
    SDL_FreeSurface(again->surface);
}

// The renderer takes what the worker decoded and draws it as it draws any picture; a picture
// it holds is not decoded again when its scene is wished for once more.
TEST_F(PictureDecoderTest, RendererDrawsPicturesDecodedAheadAndHeldOnesAreNotDecodedAgain) {
    auto& decoder = sdl::PictureDecoder::Get();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(renderer);
    {
        sdl::SdlRenderer draw(renderer);
        decoder.WantScene("Room");
        for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
        DrawItem d;
        d.center = {32, 32};
        d.size = {64, 64};
        d.sprite = std::make_shared<Sprite>(Sprite{"Art/Wall", File("Wall"), 64, 64, true});
        draw.Draw({d}, Color::black());
        auto px = [&](int x, int y) {
            return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                              y * screen->pitch + x * 4) &
                   0xFFFFFFu;
        };
        EXPECT_EQ(px(16, 16), 0xFF0000u);
        EXPECT_EQ(px(48, 48), 0xFFFFFFu);
        EXPECT_EQ(decoder.waiting(), 3u) << "the wall was taken";
        for (const char* name : {"Door", "Knob", "Broken"})
            if (auto t = decoder.Take(File(name)); t && t->surface) SDL_FreeSurface(t->surface);
        decoder.WantScene("Room");
        for (int i = 0; i < 200 && decoder.waiting() < 3; ++i) SDL_Delay(5);
        EXPECT_FALSE(decoder.Take(File("Wall"))) << "the renderer holds it";
        for (const char* name : {"Door", "Knob", "Broken"})
            if (auto t = decoder.Take(File(name)); t && t->surface) SDL_FreeSurface(t->surface);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    EXPECT_EQ(capture->Size(), 0u);
}

}  // namespace
