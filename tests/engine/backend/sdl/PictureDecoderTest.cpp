// Pictures decoded ahead of need: what a scene names, the worker's hand-over to the renderer,
// and that a picture wished for and never used (or broken) shows nothing and logs nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
    // Scenes Large and Near, each of the same kBigPictures pictures, each a third of the
    // bound: together well past it.
    static constexpr int kBigPictures = 5;
    void WriteBigScenes() {
        const int side =
            static_cast<int>(std::sqrt(double(sdl::PictureDecoder::kMinWaitingBytes) / 3 / 4));
        std::string objects;
        for (int i = 0; i < kBigPictures; ++i) {
            const std::string name = "Big" + std::to_string(i);
            QuadrantSprite(File(name), side, side);
            objects += std::string(i ? "," : "") + R"({"name": ")" + name +
                       R"(", "sprite": {"image": "Art/)" + name + R"("}})";
        }
        dir.Write("scenes/Large.json", R"({"objects": [)" + objects + "]}");
        dir.Write("scenes/Near.json", R"({"objects": [)" + objects + "]}");
    }

    // The colour of every pixel of a 200 x 160 software screen after frames drew on it.
    static std::vector<Uint32> Shot(const std::function<void(sdl::SdlRenderer&)>& frames) {
        SDL_Surface* screen =
            SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        std::vector<Uint32> pixels;
        {
            sdl::SdlRenderer draw(renderer);
            frames(draw);
            for (int y = 0; y < screen->h; ++y)
                for (int x = 0; x < screen->w; ++x)
                    pixels.push_back(
                        *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                                   y * screen->pitch + x * 4) &
                        0xFFFFFFu);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        return pixels;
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

// Pictures drawn when the scene starts come before those its components pick, and those before
// the ones only under inactive objects (a dialog, the loading screen); a prefab seen hidden and
// then shown counts as shown. Of the pictures made per language, those a component picks from
// are named for the language chosen only, those an active image draws as they stand (a button
// per language) always; all are named while no language is chosen.
TEST_F(PictureDecoderTest, ShownPicturesComeFirstAndOtherLanguagesAreLeftOut) {
    for (const char* name :
         {"Back", "Dialog", "Panel", "Logo_Eng", "Logo_Rus", "Logo_Kor", "Lang_Kor"})
        QuadrantSprite(File(name), 8, 8);
    dir.Write("prefabs/PanelPrefab.json", R"({"name": "Panel", "sprite": {"image": "Art/Panel"}})");
    dir.Write("scenes/Menu.json", R"({"objects": [
        {"name": "Hint", "active": false, "children": [
            {"name": "Dialog", "components": [{"type": "Image", "sprite": "Art/Dialog"}]},
            {"prefab": "PanelPrefab"},
            {"name": "Back", "sprite": {"image": "Art/Back"}}]},
        {"name": "Back", "sprite": {"image": "Art/Back"}},
        {"name": "Menu", "components": [{"type": "Menu", "logo": "Art/Logo_Eng",
                                         "logoRu": "Art/Logo_Rus", "logoKr": "Art/Logo_Kor"}]},
        {"name": "Korean", "components": [{"type": "Image", "sprite": "Art/Lang_Kor"}]},
        {"prefab": "PanelPrefab"}]})");
    struct Case {
        const char* chosen;  // "" for none yet
        std::vector<std::string> shown, picked, hidden;
    };
    for (const Case& c : {
             Case{"",
                  {File("Back"), File("Lang_Kor"), File("Panel")},
                  {File("Logo_Eng"), File("Logo_Kor"), File("Logo_Rus")},
                  {File("Dialog")}},
             Case{"_Rus",
                  {File("Back"), File("Lang_Kor"), File("Panel")},
                  {File("Logo_Rus")},
                  {File("Dialog")}},
         }) {
        SCOPED_TRACE(c.chosen);
        Resources::SetPictureVariants({"_Eng", "_Rus", "_Kor"}, c.chosen);
        auto sets = sdl::PictureDecoder::ScenePictureSets("Menu", dir.path() + "/resources");
        EXPECT_EQ(sets.shown, c.shown);
        EXPECT_EQ(sets.picked, c.picked);
        EXPECT_EQ(sets.hidden, c.hidden);
    }
    Resources::SetPictureVariants({}, "");
}

// A scene ahead starts without the pictures under its inactive objects; on screen the small
// ones decode too, a large one when it is drawn. Past the bound, a picture dropped is not decoded
// again by wishes for scenes ahead: each would decode it only to drop it again, or to push out
// another.
TEST_F(PictureDecoderTest, HiddenPicturesDecodeOnScreenOnlyAndDroppedOnesWaitForTheNextView) {
    auto& decoder = sdl::PictureDecoder::Get();
    QuadrantSprite(File("Shown"), 8, 8);
    QuadrantSprite(File("Dialog"), 8, 8);
    QuadrantSprite(File("Loading"), 520, 520);  // past kScaleAheadBytes
    dir.Write("scenes/Ahead.json", R"({"objects": [{"name": "S", "sprite": {"image": "Art/Shown"}},
        {"name": "D", "active": false, "sprite": {"image": "Art/Dialog"}},
        {"name": "L", "active": false, "sprite": {"image": "Art/Loading"}}]})");
    decoder.WantScene("Ahead");
    for (int i = 0; i < 400 && !decoder.Done(File("Shown")); ++i) SDL_Delay(5);
    SDL_Delay(50);
    EXPECT_TRUE(decoder.Done(File("Shown")));
    EXPECT_FALSE(decoder.Done(File("Dialog"))) << "a scene ahead starts without it";
    decoder.Showing("Ahead");
    for (int i = 0; i < 400 && !decoder.Done(File("Dialog")); ++i) SDL_Delay(5);
    EXPECT_TRUE(decoder.Done(File("Dialog")));
    SDL_Delay(50);
    EXPECT_FALSE(decoder.Done(File("Loading"))) << "large: decoded when drawn";
    ASSERT_TRUE(decoder.Want(File("Loading")));  // drawn now
    for (int i = 0; i < 400 && !decoder.Done(File("Loading")); ++i) SDL_Delay(5);
    EXPECT_TRUE(decoder.Done(File("Loading")));
    if (auto l = decoder.TakeDone(File("Loading")); l && l->surface) SDL_FreeSurface(l->surface);
    decoder.Held(File("Loading"), false);

    // Two scenes of a picture each, each picture two thirds of the bound.
    const int side =
        static_cast<int>(std::sqrt(double(sdl::PictureDecoder::kMinWaitingBytes) * 2 / 3 / 4));
    QuadrantSprite(File("First"), side, side);
    QuadrantSprite(File("Second"), side, side);
    dir.Write("scenes/One.json",
              R"({"objects": [{"name": "F", "sprite": {"image": "Art/First"}}]})");
    dir.Write("scenes/Two.json",
              R"({"objects": [{"name": "S", "sprite": {"image": "Art/Second"}}]})");
    decoder.WantScene("One");
    for (int i = 0; i < 400 && !decoder.Done(File("First")); ++i) SDL_Delay(5);
    decoder.WantScene("Two");
    for (int i = 0; i < 400 && !decoder.Done(File("Second")); ++i) SDL_Delay(5);
    EXPECT_FALSE(decoder.Done(File("First"))) << "dropped for the bound";
    dir.Write("scenes/Three.json",
              R"({"objects": [{"name": "K", "sprite": {"image": "Art/Knob"}}]})");
    decoder.WantScene("Three");
    for (int i = 0; i < 400 && !decoder.Done(File("Knob")); ++i) SDL_Delay(5);
    decoder.WishAgain();  // One, Two, Three once more
    SDL_Delay(100);
    EXPECT_FALSE(decoder.Done(File("First"))) << "not decoded again";
    EXPECT_TRUE(decoder.Done(File("Second"))) << "not pushed out by First decoded again";
    EXPECT_FALSE(decoder.Pending(File("First")));
    decoder.WantScene("One", true);  // being loaded now: wanted after all
    for (int i = 0; i < 400 && !decoder.Done(File("First")); ++i) SDL_Delay(5);
    EXPECT_TRUE(decoder.Done(File("First")));
}

// A picture the renderer took is its own: wishing its scene again while the renderer makes its
// texture does not decode it a second time.
TEST_F(PictureDecoderTest, ATakenPictureIsNotDecodedAgainUntilLetGo) {
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.WantScene("Room");
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    auto wall = decoder.Take(File("Wall"));
    ASSERT_TRUE(wall && wall->surface);
    SDL_FreeSurface(wall->surface);
    decoder.WantScene("Room");
    SDL_Delay(100);
    EXPECT_EQ(decoder.waiting(), 3u);
    EXPECT_FALSE(decoder.Pending(File("Wall")));
    decoder.Held(File("Wall"), false);
    decoder.WantScene("Room");
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    EXPECT_EQ(decoder.waiting(), 4u) << "let go: decoded again for the scene wished";
}

// A picture that no scene names (set by code) is decoded on a worker when asked for, and kept
// whatever the bound until it is taken.
TEST_F(PictureDecoderTest, APictureAskedForAloneIsDecodedOnAWorkerAndKeptUntilTaken) {
    auto& decoder = sdl::PictureDecoder::Get();
    const int side =
        static_cast<int>(std::sqrt(double(sdl::PictureDecoder::kMinWaitingBytes) / 4)) + 8;
    QuadrantSprite(File("Huge"), side, side);  // alone past the bound
    EXPECT_FALSE(decoder.Pending(File("Huge"))) << "nothing wished it";
    ASSERT_TRUE(decoder.Want(File("Huge")));
    for (int i = 0; i < 1000 && !decoder.Done(File("Huge")); ++i) SDL_Delay(5);
    auto huge = decoder.TakeDone(File("Huge"));
    ASSERT_TRUE(huge && huge->surface);
    EXPECT_EQ(huge->surface->w, side);
    SDL_FreeSurface(huge->surface);
    EXPECT_FALSE(decoder.Want(File("Huge"))) << "the renderer holds it now";
}

// A picture asked for alone (a banner that a component picks as its view starts) is decoded
// before the pictures of the scenes wished just before it that the workers have not looked at
// yet (the view being loaded and the views around it): the first frame waits for none of them.
TEST_F(PictureDecoderTest, APictureAskedForGoesBeforeTheScenesNotYetLookedAt) {
    auto& decoder = sdl::PictureDecoder::Get();
    constexpr int kMany = 12, kNear = 8;
    std::string objects;
    for (int i = 0; i < kMany; ++i) {
        const std::string name = "Many" + std::to_string(i);
        QuadrantSprite(File(name), 900, 900);
        objects += std::string(i ? "," : "") + R"({"name": ")" + name +
                   R"(", "sprite": {"image": "Art/)" + name + R"("}})";
    }
    dir.Write("scenes/Many.json", R"({"objects": [)" + objects + "]}");
    for (int i = 0; i < kNear; ++i)
        dir.Write("scenes/Near" + std::to_string(i) + ".json",
                  R"({"objects": [{"name": "N", "sprite": {"image": "Art/Many)" +
                      std::to_string(i) + R"("}}]})");
    QuadrantSprite(File("Banner"), 8, 8);
    for (int i = 0; i < kNear; ++i) decoder.WantScene("Near" + std::to_string(i));
    decoder.WantScene("Many", true);  // being loaded: all its pictures kept
    ASSERT_TRUE(decoder.Want(File("Banner")));
    for (int i = 0; i < 2000 && !decoder.Done(File("Banner")); ++i) SDL_Delay(1);
    ASSERT_TRUE(decoder.Done(File("Banner")));
    int done = 0;
    for (int i = 0; i < kMany; ++i) done += decoder.Done(File("Many" + std::to_string(i)));
    // Behind the scenes' pictures it would come after all of them but the ones being made
    // beside it; ahead of them, it is done before most of them are.
    EXPECT_LE(done, kMany / 2) << "the banner waited for the scenes' pictures";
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
// A scene whose pictures together pass the decoder's bound keeps them all until it is shown:
// dropping its first pictures for its last would have them decoded again on the next wish,
// while the frame that shows the scene waits for them.
TEST_F(PictureDecoderTest, TheSceneWishedForLastKeepsAllItsPicturesPastTheBound) {
    WriteBigScenes();
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.WantScene("Near");  // a neighbour: held to the bound
    for (int i = 0; i < 1000 && decoder.waiting() < 2; ++i) SDL_Delay(5);
    SDL_Delay(200);
    EXPECT_LE(decoder.waiting(), 3u);
    decoder.WantScene("Large", true);
    for (int i = 0; i < 1000 && decoder.waiting() < size_t(kBigPictures); ++i) SDL_Delay(5);
    EXPECT_EQ(decoder.waiting(), size_t(kBigPictures));
    for (int i = 0; i < kBigPictures; ++i) {
        auto picture = decoder.TakeDone(File("Big" + std::to_string(i)));
        ASSERT_TRUE(picture) << i;
        SDL_FreeSurface(picture->surface);
    }
}

// What the renderer holds comes out of the room left for other scenes' pictures: with the
// whole share held none is decoded for a neighbour (not decoded only to be dropped), with a
// third of it one picture fewer; the scene being loaded still gets all of its own.
TEST_F(PictureDecoderTest, TexturesHeldLeaveLessRoomForOtherScenesButNotForTheOneLoaded) {
    WriteBigScenes();
    auto& decoder = sdl::PictureDecoder::Get();
    const size_t bound = sdl::PictureDecoder::kMinWaitingBytes;  // no output yet: the share
    auto bigs = [&] {
        size_t n = 0;
        for (int i = 0; i < kBigPictures; ++i) n += decoder.Done(File("Big" + std::to_string(i)));
        return n;
    };
    auto settle = [&](size_t atLeast) {
        for (int i = 0; i < 400 && bigs() < atLeast; ++i) SDL_Delay(5);
        SDL_Delay(150);
    };
    decoder.Holding(0, bound);
    decoder.WantScene("Near");
    settle(1);
    EXPECT_EQ(bigs(), 0u) << "no room";
    const size_t third = bound / 3 - (64 << 10);  // (less the few small pictures of Room)
    decoder.Holding(bound, third);
    decoder.Showing("Room");  // another view: what was left out may be decoded again
    decoder.WantScene("Near");
    settle(2);
    EXPECT_EQ(bigs(), 2u) << "two thirds of the bound";
    decoder.Holding(third, bound);
    EXPECT_EQ(bigs(), 0u) << "dropped when the renderer takes the room";
    decoder.WantScene("Large", true);
    settle(kBigPictures);
    EXPECT_EQ(bigs(), size_t(kBigPictures));
    for (int i = 0; i < kBigPictures; ++i)
        if (auto picture = decoder.TakeDone(File("Big" + std::to_string(i))))
            SDL_FreeSurface(picture->surface);
}

// Of the view on screen, only what its objects draw is kept whatever the room: a picture one
// of its components names (a hint's) gets only the room the textures leave, and one the view
// asked for and never took (a loading screen closed before its picture came) is let go once
// another view shows.
TEST_F(PictureDecoderTest, OnlyWhatAViewDrawsIsKeptWhateverTheRoom) {
    WriteBigScenes();
    dir.Write("scenes/Hinted.json", R"({"objects": [
        {"name": "Back", "sprite": {"image": "Art/Big0"}},
        {"name": "Hint", "components": [{"type": "HintButton", "hintPicture": "Art/Big1"}]}]})");
    auto& decoder = sdl::PictureDecoder::Get();
    const size_t bound = sdl::PictureDecoder::kMinWaitingBytes;  // no output yet: the share
    auto settle = [&](const std::string& file) {
        for (int i = 0; i < 400 && !decoder.Done(file); ++i) SDL_Delay(5);
        SDL_Delay(150);
    };
    decoder.Holding(0, bound);
    decoder.WantScene("Hinted", true);
    decoder.Showing("Hinted");
    settle(File("Big0"));
    EXPECT_TRUE(decoder.Done(File("Big0"))) << "drawn: kept";
    EXPECT_FALSE(decoder.Done(File("Big1"))) << "named by a component, and no room";
    decoder.Holding(bound, 0);
    decoder.Showing("Hinted");  // looked at again with room
    settle(File("Big1"));
    EXPECT_TRUE(decoder.Done(File("Big1")));

    decoder.Want(File("Big2"));
    settle(File("Big2"));
    decoder.Holding(0, bound);
    EXPECT_TRUE(decoder.Done(File("Big2"))) << "asked for: kept until taken";
    EXPECT_FALSE(decoder.Done(File("Big1"))) << "not kept";
    decoder.Showing("Room");  // the room is all held: it goes at once, before any texture
    EXPECT_FALSE(decoder.Done(File("Big2"))) << "asked for by a view that has gone";
    for (const char* name : {"Big0", "Big1", "Big2"})
        if (auto picture = decoder.TakeDone(File(name))) SDL_FreeSurface(picture->surface);
}

// A neighbour's picture larger than the whole room is not decoded: made, it would push out
// what waits and then go itself. What waits stays for its own view.
TEST_F(PictureDecoderTest, APictureLargerThanTheRoomIsNotDecodedAndWhatWaitsStays) {
    const int side = static_cast<int>(
        std::sqrt(double(sdl::PictureDecoder::kMinWaitingBytes) * 5 / 4 / 4));  // 5/4 of it
    QuadrantSprite(File("Huge"), side, side);
    dir.Write("scenes/Wide.json", R"({"objects": [
        {"name": "Far", "sprite": {"image": "Art/Huge"}}]})");
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.WantScene("Room");
    for (int i = 0; i < 400 && decoder.waiting() < 4; ++i) SDL_Delay(5);
    ASSERT_EQ(decoder.waiting(), 4u);
    decoder.WantScene("Wide");
    for (int i = 0; i < 100 && decoder.Pending(File("Huge")); ++i) SDL_Delay(5);
    SDL_Delay(100);
    EXPECT_FALSE(decoder.Done(File("Huge")));
    EXPECT_EQ(decoder.waiting(), 4u) << "Room's pictures were pushed out";
    for (const char* name : {"Wall", "Door", "Knob"})
        if (auto picture = decoder.TakeDone(File(name))) SDL_FreeSurface(picture->surface);
}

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

// Large pictures come at the size the renderer said it drew them at in this output, or at
// that of a picture of their own size (a view's backgrounds); small ones, pictures drawn at
// changing sizes and those never drawn come at their own size. Another output forgets the
// sizes and drops what was scaled for the old one.
TEST_F(PictureDecoderTest, LargePicturesComeAtTheirDrawnSizeForThisOutput) {
    const std::string art = dir.path() + "/resources/Art/";
    for (const char* name : {"BackA", "BackB", "BackC", "Wide"})
        QuadrantSprite(art + name + ".png", name == std::string("Wide") ? 800 : 600, 600);
    dir.Write("scenes/Views.json", R"({"objects": [
        {"name": "A", "sprite": {"image": "Art/BackA"}}, {"name": "B", "sprite": {"image": "Art/BackB"}},
        {"name": "C", "sprite": {"image": "Art/BackC"}}, {"name": "W", "sprite": {"image": "Art/Wide"}},
        {"name": "K", "sprite": {"image": "Art/Knob"}}]})");
    using Size = sdl::PictureDecoder::Size;
    auto& decoder = sdl::PictureDecoder::Get();
    decoder.Output({320, 200});
    decoder.Drawn(File("BackA"), {320, 200}, {600, 600}, {330, 330});
    decoder.Drawn(File("Knob"), {320, 200}, {8, 8}, {40, 40});         // small: own size
    decoder.Drawn(File("Wide"), {320, 200}, {800, 600}, {-1, -1});     // an animation
    decoder.Drawn(File("BackC"), {999, 999}, {600, 600}, {100, 100});  // another output
    EXPECT_EQ(decoder.Target(File("BackB"), {600, 600}), (Size{330, 330}));
    decoder.WantScene("Views");
    for (int i = 0; i < 600 && decoder.waiting() < 5; ++i) SDL_Delay(5);
    struct Case {
        const char* name;
        Size made;
    };
    for (const Case& c :
         {Case{"BackA", {330, 330}}, Case{"BackB", {330, 330}}, Case{"BackC", {330, 330}},
          Case{"Wide", {800, 600}}, Case{"Knob", {8, 8}}}) {
        SCOPED_TRACE(c.name);
        auto d = decoder.Take(File(c.name));
        ASSERT_TRUE(d && d->surface);
        EXPECT_EQ((Size{d->surface->w, d->surface->h}), c.made);
        EXPECT_EQ((Size{d->width, d->height}), (Size{c.name == std::string("Wide")   ? 800
                                                     : c.name == std::string("Knob") ? 8
                                                                                     : 600,
                                                     c.name == std::string("Knob") ? 8 : 600}));
        EXPECT_EQ(d->surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        auto px = [&](int x, int y) {
            return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->surface->pixels) +
                                              y * d->surface->pitch + x * 4);
        };
        const int w = d->surface->w, h = d->surface->h;
        EXPECT_EQ(px(w / 4, h / 4), 0xFFFF0000u) << "red stays red";
        EXPECT_EQ(px(3 * w / 4, h / 4), 0xFF0000FFu);
        EXPECT_EQ(px(w / 4, 3 * h / 4), 0xFF00FF00u);
        EXPECT_TRUE(d->opaque);
        SDL_FreeSurface(d->surface);
        decoder.Held(File(c.name), false);  // let go, as the renderer does when a view is left
    }
    // Drawn larger than its own size: at its own size until its scene is on screen.
    QuadrantSprite(art + "Up.png", 600, 600);
    dir.Write("scenes/Up.json", R"({"objects": [{"name": "U", "sprite": {"image": "Art/Up"}}]})");
    decoder.Drawn(File("Up"), {320, 200}, {600, 600}, {700, 700});
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "on screen" : "ahead");
        if (shown) {
            decoder.Showing("Up");
        } else {
            decoder.WantScene("Up");
        }
        for (int i = 0; i < 600 && decoder.waiting() < 1; ++i) SDL_Delay(5);
        auto up = decoder.Take(File("Up"));
        ASSERT_TRUE(up && up->surface);
        EXPECT_EQ(up->surface->w, shown ? 700 : 600);
        SDL_FreeSurface(up->surface);
        decoder.Held(File("Up"), false);
    }
    // Made for this output, then the output changes: the scaled one is dropped, the sizes go.
    // (On screen, so that its pictures at their own sizes stay past the bound.)
    decoder.Showing("Views");
    for (int i = 0; i < 600 && decoder.waiting() < 5; ++i) SDL_Delay(5);
    decoder.Output({640, 400});
    EXPECT_EQ(decoder.Target(File("BackA"), {600, 600}), (Size{}));
    for (int i = 0; i < 600 && decoder.waiting() < 5; ++i) SDL_Delay(5);
    auto again = decoder.Take(File("BackA"));
    ASSERT_TRUE(again && again->surface);
    EXPECT_EQ(again->surface->w, 600) << "decoded again at its own size";
    SDL_FreeSurface(again->surface);
    for (const char* name : {"BackB", "BackC", "Wide", "Knob"})
        if (auto t = decoder.Take(File(name)); t && t->surface) SDL_FreeSurface(t->surface);
    decoder.Output({});
    EXPECT_EQ(capture->Size(), 0u);
}

// The renderer draws a picture handed over at its drawn size as it draws one it scales itself,
// and asks the workers, not its own thread, for a large picture needed at a new size.
TEST_F(PictureDecoderTest, PicturesScaledAheadDrawAsPicturesScaledByTheRenderer) {
    QuadrantSprite(dir.path() + "/resources/Art/Back.png", 600, 600);
    dir.Write("scenes/Back.json",
              R"({"objects": [{"name": "A", "sprite": {"image": "Art/Back"}}]})");
    auto& decoder = sdl::PictureDecoder::Get();
    DrawItem d;
    d.center = {100, 80};
    d.size = {150, 150};
    d.sprite = std::make_shared<Sprite>(Sprite{"Art/Back", File("Back"), 600, 600, true});
    auto shot = [&](bool ahead, DrawItem item) {
        return Shot([&](sdl::SdlRenderer& draw) {
            if (ahead) {
                decoder.Output({200, 160});
                decoder.Drawn(File("Back"), {200, 160}, {600, 600}, {150, 150});
                decoder.WantScene("Back");
                for (int i = 0; i < 600 && decoder.waiting() < 1; ++i) SDL_Delay(5);
                EXPECT_TRUE(draw.Ready({item}));
            }
            draw.Draw({item}, Color::black());
            if (ahead) {
                // Grown to a new size: made on a worker, drawn once it is there.
                DrawItem grown = item;
                grown.size = {190, 150};
                draw.Draw({item}, Color::black());
                bool ready = draw.Ready({grown});
                for (int i = 0; i < 600 && !ready; ++i) {
                    SDL_Delay(5);
                    ready = draw.Ready({grown});
                }
                EXPECT_TRUE(ready);
                draw.Draw({grown}, Color::black());
                draw.Draw({item}, Color::black());
            }
        });
    };
    const std::vector<Uint32> here = shot(false, d), ahead = shot(true, d);
    int differ = 0;
    for (size_t i = 0; i < here.size(); ++i) differ += here[i] != ahead[i] ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(here[40 * 200 + 60], 0xFF0000u);  // the top-left quarter
    decoder.Output({});
    EXPECT_EQ(capture->Size(), 0u);
}

// A large picture handed over at its own size and drawn smaller is made at the drawn size on
// a worker (read again from its file, not scaled from the copy held), and draws as one the
// renderer scales itself; one handed over a pixel off the size its rounded edges give (it
// stands a fraction of a pixel away) is taken as it is, not made again.
TEST_F(PictureDecoderTest, APictureHandedOverAtAnotherSizeIsMadeOnceAtTheDrawnOne) {
    QuadrantSprite(dir.path() + "/resources/Art/Own.png", 600, 600);
    dir.Write("scenes/Own.json", R"({"objects": [{"name": "A", "sprite": {"image": "Art/Own"}}]})");
    auto& decoder = sdl::PictureDecoder::Get();
    DrawItem d;
    d.center = {100, 80};
    d.size = {150, 150};
    d.sprite = std::make_shared<Sprite>(Sprite{"Art/Own", File("Own"), 600, 600, true});
    DrawItem off = d;  // edges at 25.1 and 175.5: 151 pixels, its size 150 when rounded
    off.center = {100.3f, 80};
    off.size = {150.4f, 150};
    // tells: the decoder is told the drawn size before the scene is wished for.
    auto shot = [&](bool ahead, bool tells, const DrawItem& item, int* tries) {
        std::vector<Uint32> pixels = Shot([&](sdl::SdlRenderer& draw) {
            if (ahead) {
                decoder.Output({200, 160});
                if (tells) decoder.Drawn(File("Own"), {200, 160}, {600, 600}, {150, 150});
                decoder.WantScene("Own");
                for (int i = 0; i < 600 && decoder.waiting() < 1; ++i) SDL_Delay(5);
                *tries = 1;
                while (!draw.Ready({item}) && *tries < 600) {
                    SDL_Delay(5);
                    ++*tries;
                }
            }
            draw.Draw({item}, Color::black());
        });
        decoder.Output({});
        return pixels;
    };
    int tries = 0;
    const std::vector<Uint32> here = shot(false, false, d, &tries);
    const std::vector<Uint32> made = shot(true, false, d, &tries);
    EXPECT_GT(tries, 1) << "made at its drawn size first";
    EXPECT_LT(tries, 600);
    EXPECT_EQ(made, here);
    shot(true, true, off, &tries);
    EXPECT_EQ(tries, 1) << "a pixel off its rounded size: taken at once";
    EXPECT_EQ(capture->Size(), 0u);
}

// A large picture of the world the window shows only in part is made by the workers in that
// part (and a margin), drawn as the whole one the renderer scales itself, flipped or not; once
// it moves, it is made whole, once, and drawn where it went. An interface picture (a comic
// page, there to scroll) is made whole.
TEST_F(PictureDecoderTest, ALargePictureShownInPartIsMadeInThatPartUntilItMoves) {
    QuadrantSprite(dir.path() + "/resources/Art/Tall.png", 600, 600);
    dir.Write("scenes/Tall.json",
              R"({"objects": [{"name": "A", "sprite": {"image": "Art/Tall"}}]})");
    auto& decoder = sdl::PictureDecoder::Get();
    DrawItem d;  // 520 x 520 at (-200, -180) on the 200 x 160 screen: 200 x 160 of it shows
    d.center = {60, 80};
    d.size = {520, 520};
    d.sprite = std::make_shared<Sprite>(Sprite{"Art/Tall", File("Tall"), 600, 600, true});
    DrawItem moved = d;
    moved.center = {140, 60};
    struct Case {
        const char* name;
        bool flipX;
        int64_t layer;
        sdl::PngRows::Part part;  // of the 520 x 520 copy: what shows and a margin of 2
    };
    for (const Case& c : {Case{"plain", false, DrawItem::kWorldLayer, {198, 178, 204, 164}},
                          Case{"flipped", true, DrawItem::kWorldLayer, {118, 178, 204, 164}},
                          Case{"interface", false, DrawItem::kCanvasLayer, {}}}) {
        SCOPED_TRACE(c.name);
        d.flipX = moved.flipX = c.flipX;
        d.layer = moved.layer = c.layer;
        const std::vector<Uint32> here =
            Shot([&](sdl::SdlRenderer& draw) { draw.Draw({d}, Color::black()); });
        const std::vector<Uint32> movedHere =
            Shot([&](sdl::SdlRenderer& draw) { draw.Draw({moved}, Color::black()); });
        size_t partBytes = 0, wholeBytes = 0;
        sdl::PictureDecoder::Size told;
        int waits = 0;
        auto ready = [&](sdl::SdlRenderer& draw, const DrawItem& item) {
            int tries = 0;
            while (!draw.Ready({item}) && ++tries < 600) SDL_Delay(5);
            return tries;
        };
        // moves: drawn at d's place, then at moved's.
        auto ahead = [&](bool moves) {
            return Shot([&](sdl::SdlRenderer& draw) {
                decoder.Output({200, 160});
                decoder.WantScene("Tall");
                for (int i = 0; i < 600 && decoder.waiting() < 1; ++i) SDL_Delay(5);
                EXPECT_LT(ready(draw, d), 600);
                draw.Draw({d}, Color::black());
                partBytes = draw.pictureBytes();
                told = decoder.Target(File("Tall"), {600, 600});
                if (moves) {
                    waits = ready(draw, moved);
                    draw.Draw({moved}, Color::black());
                    wholeBytes = draw.pictureBytes();
                }
                decoder.Output({});
            });
        };
        EXPECT_EQ(ahead(false), here);
        const bool cut = !c.part.whole();
        EXPECT_EQ(partBytes, cut ? size_t(204 * 164 * 4) : size_t(520 * 520 * 4))
            << "the part shown and its margin";
        EXPECT_EQ(told, (sdl::PictureDecoder::Size{520, 520, c.part}));
        EXPECT_EQ(ahead(true), movedHere);
        if (cut) {
            EXPECT_GT(waits, 0) << "made whole on a worker";
        } else {
            EXPECT_EQ(waits, 0) << "whole: it serves where it went";
        }
        EXPECT_LT(waits, 600);
        EXPECT_EQ(wholeBytes, size_t(520 * 520 * 4));
    }
    EXPECT_EQ(capture->Size(), 0u);
}

}  // namespace
