// Offscreen rendering of draw lists: the fixture scene's sprites and tint, fills, flips,
// rotation, texts in three scripts and broken pictures, checked pixel by pixel.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/Runtime.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/RenderList.h"
#include "engine/core/Screen.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine;
using namespace sdl_test;

namespace {

DrawItem Solid(Vec2 center, Vec2 size, Color color) {
    DrawItem d;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

DrawItem Label(std::string text, Vec2 center, Vec2 size, float fontSize = 32) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = std::move(text);
    d.center = center;
    d.size = size;
    d.fontSize = fontSize;
    return d;
}

// Two software screens of one size, to draw one list two ways and compare the pixels.
struct ScreenPair {
    ScreenPair(int w, int h)
        : a(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          b(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          ra(SDL_CreateSoftwareRenderer(a)),
          rb(SDL_CreateSoftwareRenderer(b)) {}
    ~ScreenPair() {
        SDL_DestroyRenderer(ra);
        SDL_DestroyRenderer(rb);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    ScreenPair(const ScreenPair&) = delete;
    ScreenPair& operator=(const ScreenPair&) = delete;
    SDL_Surface *a, *b;
    SDL_Renderer *ra, *rb;
};

class SdlRenderTest : public ::testing::Test {
protected:
    std::string Shot(const std::vector<DrawItem>& items, int w, int h) {
        std::string file = dir.path() + "/shot.png";
        EXPECT_TRUE(sdl::RenderToPng(items, w, h, file));
        return file;
    }
    testing_support::TempDir dir;
};

TEST_F(SdlRenderTest, FirstLookShowsSpritesTintTextsInThreeScriptsAndTheBar) {
    testing_support::TempDir data;
    RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.dataDir = data.path();
    o.logToStderr = false;
    o.logToFile = false;
    Runtime rt(o);
    ASSERT_TRUE(rt.LoadScene("FirstLook"));
    rt.Step();
    std::string file = dir.path() + "/first-look.png";
    ASSERT_TRUE(sdl::RenderToPng(RenderList::Collect(), Screen::width(), Screen::height(), file));
    Picture p(file);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);
    // 72 pixels per unit (orthographic size 5 over 720 pixels); y 0.5 is pixel row 324.
    EXPECT_PRED2(Near, p.At(10, 10), Hex(0x1B2326));    // the camera's background
    EXPECT_PRED2(Near, p.At(352, 324), Hex(0xA8733F));  // the crate's plain middle panel
    EXPECT_PRED2(Near, p.At(640, 324), Hex(0x2A9D8F));  // the white panel tinted teal
    EXPECT_PRED2(Near, p.At(640, 700), Hex(0x1B2326));  // nothing below the bar
    // The title in each script: ink in its row, none between the rows.
    struct Row {
        const char* what;
        int top, bottom;
    } rows[] = {{"English", 40, 100}, {"Russian", 484, 536}, {"Korean", 544, 596}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_GT(p.CountBright(140, r.top, 1140, r.bottom, 200), 400);
    }
    EXPECT_EQ(p.CountBright(0, 100, 1280, 220, 200), 0);
    // The progress bar is 600 pixels wide from x 340, filled to 60 %.
    EXPECT_PRED2(Near, p.At(400, 640), Hex(0xE9A23B));
    EXPECT_PRED2(Near, p.At(690, 640), Hex(0xE9A23B));
    EXPECT_PRED2(Near, p.At(710, 640), Hex(0x0E1416));
    EXPECT_PRED2(Near, p.At(930, 640), Hex(0x0E1416));
}

// Each fill cuts the same 100 x 100 red square; the points must be inside or outside the cut.
TEST_F(SdlRenderTest, FillAmountCutsTheRectangleFromItsOrigin) {
    using F = DrawItem::Fill;
    struct Case {
        const char* what;
        F fill;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> filled, empty;
    } cases[] = {
        {"none", F::None, 0, 0.25f, {{55, 55}, {145, 145}}, {}},
        {"horizontal from the left", F::Horizontal, 0, 0.25f, {{60, 100}}, {{90, 100}, {140, 100}}},
        {"horizontal from the right",
         F::Horizontal,
         1,
         0.25f,
         {{140, 100}},
         {{110, 100}, {60, 100}}},
        {"vertical from the bottom", F::Vertical, 0, 0.25f, {{100, 140}}, {{100, 110}, {100, 60}}},
        {"vertical from the top", F::Vertical, 1, 0.25f, {{100, 60}}, {{100, 90}, {100, 140}}},
        {"radial quarter from the top",
         F::Radial360,
         2,
         0.25f,
         {{125, 75}, {140, 60}},
         {{75, 75}, {125, 125}, {75, 125}}},
        {"radial half from the bottom",
         F::Radial360,
         0,
         0.5f,
         {{75, 100}, {60, 60}, {60, 140}},
         {{125, 100}, {140, 60}}},
        {"radial three quarters from the left",
         F::Radial360,
         3,
         0.75f,
         {{60, 60}, {140, 60}, {140, 140}},
         {{60, 140}}},
        {"empty", F::Horizontal, 0, 0.0f, {}, {{55, 55}, {100, 100}, {145, 145}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem d = Solid({100, 100}, {100, 100}, {1, 0, 0, 1});
        d.fill = c.fill;
        d.fillOrigin = c.origin;
        d.fillAmount = c.amount;
        Picture p(Shot({d}, 200, 200));
        ASSERT_TRUE(p.ok());
        for (auto [x, y] : c.filled) EXPECT_PRED2(Near, p.At(x, y), Hex(0xFF0000)) << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_PRED2(Near, p.At(x, y), Hex(0x000000)) << x << "," << y;
    }
}

// A 64 x 64 picture of four coloured quadrants drawn at 128 x 128 in the middle of 256 x 256.
TEST_F(SdlRenderTest, PicturesFlipRotateTintAndClipTheirMirroredPart) {
    auto sprite = QuadrantSprite(dir.path() + "/quadrants.png");
    const Rgb red = Hex(0xFF0000), blue = Hex(0x0000FF), green = Hex(0x00FF00),
              white = Hex(0xFFFFFF), black = Hex(0x000000);
    const std::pair<int, int> tl{96, 96}, tr{160, 96}, bl{96, 160}, br{160, 160};
    struct Case {
        const char* what;
        void (*setup)(DrawItem&);
        Rgb atTl, atTr, atBl, atBr;
    } cases[] = {
        {"as drawn", [](DrawItem&) {}, red, blue, green, white},
        {"flipped x", [](DrawItem& d) { d.flipX = true; }, blue, red, white, green},
        {"flipped y", [](DrawItem& d) { d.flipY = true; }, green, white, red, blue},
        {"rotated 90 clockwise", [](DrawItem& d) { d.rotation = 90; }, green, red, white, blue},
        {"flipped x, left half shown",
         [](DrawItem& d) {
             d.flipX = true;
             d.fill = DrawItem::Fill::Horizontal;
             d.fillAmount = 0.5f;
         },
         blue, black, white, black},
        {"flipped y, bottom half shown",
         [](DrawItem& d) {
             d.flipY = true;
             d.fill = DrawItem::Fill::Vertical;
             d.fillAmount = 0.5f;
         },
         black, black, red, blue},
        {"tinted and half transparent",
         [](DrawItem& d) {
             d.color = {1, 1, 0, 0.5f};
         },
         Hex(0x800000), Hex(0x000000), Hex(0x008000), Hex(0x808000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem d;
        d.center = {128, 128};
        d.size = {128, 128};
        d.sprite = sprite;
        c.setup(d);
        Picture p(Shot({d}, 256, 256));
        ASSERT_TRUE(p.ok());
        EXPECT_PRED2(Near, p.At(tl.first, tl.second), c.atTl);
        EXPECT_PRED2(Near, p.At(tr.first, tr.second), c.atTr);
        EXPECT_PRED2(Near, p.At(bl.first, bl.second), c.atBl);
        EXPECT_PRED2(Near, p.At(br.first, br.second), c.atBr);
    }
}

TEST_F(SdlRenderTest, RotatedSolidTurnsAboutItsCentre) {
    DrawItem d = Solid({100, 100}, {120, 20}, {0, 1, 0, 1});  // a flat bar
    d.rotation = 90;                                          // now standing
    Picture p(Shot({d}, 200, 200));
    EXPECT_PRED2(Near, p.At(100, 50), Hex(0x00FF00));
    EXPECT_PRED2(Near, p.At(50, 100), Hex(0x000000));
}

TEST_F(SdlRenderTest, ItemsDrawInListOrder) {
    Picture p(
        Shot({Solid({50, 50}, {60, 60}, {1, 0, 0, 1}), Solid({50, 50}, {20, 20}, {0, 0, 1, 1})},
             100, 100));
    EXPECT_PRED2(Near, p.At(50, 50), Hex(0x0000FF));
    EXPECT_PRED2(Near, p.At(25, 25), Hex(0xFF0000));
}

TEST_F(SdlRenderTest, TextsInEachScriptLeaveInkInTheirBoxOnly) {
    // Boxes of 400 x 100 in a column; white text on black.
    const char* texts[] = {"Escape the cell", "Побег из камеры", "감옥 탈출"};
    std::vector<DrawItem> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Label(texts[i], {300, 100.0f + 150 * i}, {400, 100}));
    Picture p(Shot(items, 600, 500));
    ASSERT_TRUE(p.ok());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        int top = 50 + 150 * i;
        EXPECT_GT(p.CountBright(100, top, 500, top + 100), 300);
        // Gaps between boxes stay empty.
        EXPECT_EQ(p.CountBright(0, top + 100, 600, top + 150), 0);
    }
    EXPECT_EQ(p.CountBright(0, 0, 100, 500), 0);  // centred text leaves the margins empty
}

TEST_F(SdlRenderTest, HangulComesFromTheHangulFaceAndEverythingElseFromDejaVu) {
    EXPECT_EQ(sdl::SdlFonts::FaceFor(U'A'), sdl::SdlFonts::Face::Latin);
    EXPECT_EQ(sdl::SdlFonts::FaceFor(U'Ж'), sdl::SdlFonts::Face::Latin);
    EXPECT_EQ(sdl::SdlFonts::FaceFor(U'한'), sdl::SdlFonts::Face::Hangul);
    EXPECT_EQ(sdl::SdlFonts::FaceFor(U'ㄱ'), sdl::SdlFonts::Face::Hangul);
    EXPECT_NE(sdl::SdlFonts::Get().File(sdl::SdlFonts::Face::Latin, false).find("DejaVuSans"),
              std::string::npos);
    EXPECT_NE(sdl::SdlFonts::Get().File(sdl::SdlFonts::Face::Hangul, false).find("Nanum"),
              std::string::npos);

    // A mixed line draws both runs: the Hangul at the start of a left-aligned line, the Latin
    // after.
    DrawItem mixed = Label("레벨 Level", {300, 50}, {600, 100});
    mixed.alignH = 0;
    Picture p(Shot({mixed}, 600, 100));
    EXPECT_GT(p.CountBright(0, 0, 50, 100), 100);
    EXPECT_GT(p.CountBright(85, 0, 200, 100), 100);
}

// Bold must look bold in every script: the ink bold adds over regular is about the same for
// Hangul as for Latin and Cyrillic, so a Korean label is as heavy as its English neighbour.
TEST_F(SdlRenderTest, BoldHangulIsAsHeavyAsBoldLatin) {
    auto ink = [&](const char* text, bool bold) {
        DrawItem d = Label(text, {400, 50}, {800, 100}, 32);
        d.bold = bold;
        Picture p(Shot({d}, 800, 100));
        return p.CountBright(0, 0, 800, 100);
    };
    struct Script {
        const char* what;
        const char* text;
    } scripts[] = {{"Latin", "Privacy policy"},
                   {"Cyrillic", "Видеопрохождение"},
                   {"Hangul", "개인정보 처리방침"}};
    double gain[3];
    for (int i = 0; i < 3; ++i) {
        int regular = ink(scripts[i].text, false), bold = ink(scripts[i].text, true);
        ASSERT_GT(regular, 0) << scripts[i].what;
        gain[i] = static_cast<double>(bold) / regular;
        RecordProperty(scripts[i].what, std::to_string(gain[i]));
    }
    EXPECT_GT(gain[2], 0.85 * gain[0]) << "Hangul bold gains " << gain[2] << ", Latin " << gain[0];
    EXPECT_GT(gain[2], 0.85 * gain[1])
        << "Hangul bold gains " << gain[2] << ", Cyrillic " << gain[1];
}

TEST_F(SdlRenderTest, TextAlignsWrapsAndTakesItsColour) {
    DrawItem left = Label("Left", {200, 50}, {400, 100});
    left.alignH = 0;
    DrawItem right = Label("Right", {200, 150}, {400, 100});
    right.alignH = 2;
    right.color = {1, 0, 0, 1};
    DrawItem wrapped = Label("one two three four five six", {200, 300}, {120, 200}, 24);
    Picture p(Shot({left, right, wrapped}, 400, 400));
    EXPECT_GT(p.CountBright(0, 0, 100, 100), 50);
    EXPECT_EQ(p.CountBright(200, 0, 400, 100), 0);
    EXPECT_GT(p.CountBright(300, 100, 400, 200), 50);
    EXPECT_EQ(p.CountBright(0, 100, 200, 200), 0);
    // Red text: no ink in the green or blue channels.
    int redInk = 0, otherInk = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 300; x < 400; ++x) {
            Rgb c = p.At(x, y);
            redInk += c.r > 128;
            otherInk += c.g > 64 || c.b > 64;
        }
    EXPECT_GT(redInk, 50);
    EXPECT_EQ(otherInk, 0);
    // Wrapped to its 120-pixel width: several lines, nothing beyond the box's sides.
    int firstRow = -1, lastRow = -1;
    for (int y = 200; y < 400; ++y)
        if (p.CountBright(0, y, 400, y + 1) > 0) {
            if (firstRow < 0) firstRow = y;
            lastRow = y;
        }
    EXPECT_GT(lastRow - firstRow, 2 * 24);  // three lines at least (one would be ~18 rows)
    EXPECT_EQ(p.CountBright(0, 200, 135, 400), 0);
    EXPECT_EQ(p.CountBright(265, 200, 400, 400), 0);
}

TEST_F(SdlRenderTest, BrokenPictureIsLeftOutWithOneLogLineNamingIt) {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    // A PNG signature and header, then garbage: the size reads, the pixels do not.
    std::string file = dir.path() + "/broken.png";
    dir.Write("broken.png",
              std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10garbage", 32));
    auto sprite = std::make_shared<Sprite>(Sprite{"Broken", file, 16, 16, true});
    DrawItem d = Solid({50, 50}, {40, 40}, {1, 1, 1, 1});
    d.sprite = sprite;
    std::vector<DrawItem> items{d, Solid({10, 10}, {10, 10}, {0, 0, 1, 1})};
    Picture p(Shot(items, 100, 100));
    Shot(items, 100, 100);
    Log::RemoveSink(capture);
    EXPECT_PRED2(Near, p.At(50, 50), Hex(0x000000));  // nothing in its place
    EXPECT_PRED2(Near, p.At(10, 10), Hex(0x0000FF));  // the rest is drawn
    EXPECT_EQ(capture->Count(file), 1);
}

// A header claiming 60000 x 60000 with its data cut: decoding it would ask for 14 GB (and
// crashed the decoder), so the renderer refuses it from the header, as Resources does.
TEST_F(SdlRenderTest, OversizedPictureIsRefusedBeforeDecodingWithOneLine) {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    std::string file = dir.path() + "/huge.png";
    dir.Write("huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\xea\x60\0\0\xea\x60"
                                      "\x08\x06\0\0\0\0\0\0\0IDAT",
                                      45));
    auto sprite = std::make_shared<Sprite>(Sprite{"Huge", file, 60000, 60000, true});
    DrawItem d = Solid({50, 50}, {40, 40}, {1, 1, 1, 1});
    d.sprite = sprite;
    std::vector<DrawItem> items{d, Solid({10, 10}, {10, 10}, {0, 0, 1, 1})};
    Picture p(Shot(items, 100, 100));
    Shot(items, 100, 100);
    Log::RemoveSink(capture);
    EXPECT_PRED2(Near, p.At(50, 50), Hex(0x000000));
    EXPECT_PRED2(Near, p.At(10, 10), Hex(0x0000FF));
    EXPECT_EQ(capture->Count(file), 1);
    EXPECT_TRUE(capture->Contains("larger than 8192"));
}

// The renderer keeps a copy of a picture scaled to the size it is drawn at; every frame must
// still show the picture at that frame's size, whether the size holds, changes from one frame
// to the next (an animation) or comes back, and a picture's transparent part stays transparent.
TEST_F(SdlRenderTest, PictureShowsEachFramesSizeAndKeepsItsTransparencyAcrossSizes) {
    auto sprite = QuadrantSprite(dir.path() + "/quadrants.png");
    // Half transparent picture: left half clear, right half opaque green.
    std::string halfFile = dir.path() + "/half.png";
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0x00000000u);
        SDL_Rect right{16, 0, 16, 32};
        SDL_FillRect(s, &right, 0xFF00FF00u);
        IMG_SavePNG(s, halfFile.c_str());
        SDL_FreeSurface(s);
    }
    auto half = std::make_shared<Sprite>(Sprite{"Half", halfFile, 32, 32, true});
    const Vec2 sizes[] = {{128, 128}, {128, 128}, {64, 192}, {192, 64},
                          {192, 64},  {96, 96},   {128, 128}};
    for (Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        DrawItem d;
        d.center = {128, 100};
        d.size = size;
        d.sprite = sprite;
        DrawItem under = Solid({128, 220}, {100, 40}, {1, 0, 0, 1});
        DrawItem over;
        over.center = {128, 220};
        over.size = {size.x / 2, 40};
        over.sprite = half;
        Picture p(Shot({d, under, over}, 256, 256));
        ASSERT_TRUE(p.ok());
        const int l = 128 - int(size.x) / 4, r = 128 + int(size.x) / 4;
        const int t = 100 - int(size.y) / 4, b = 100 + int(size.y) / 4;
        EXPECT_PRED2(Near, p.At(l, t), Hex(0xFF0000));
        EXPECT_PRED2(Near, p.At(r, t), Hex(0x0000FF));
        EXPECT_PRED2(Near, p.At(l, b), Hex(0x00FF00));
        EXPECT_PRED2(Near, p.At(r, b), Hex(0xFFFFFF));
        EXPECT_PRED2(Near, p.At(128 - int(size.x) / 2 - 3, 100), Hex(0x000000));  // just outside
        EXPECT_PRED2(Near, p.At(128 + int(size.x) / 2 + 3, 100), Hex(0x000000));
        EXPECT_PRED2(Near, p.At(128 - int(size.x) / 8, 220),
                     Hex(0xFF0000));  // through the clear half
        EXPECT_PRED2(Near, p.At(128 + int(size.x) / 8, 220), Hex(0x00FF00));
    }
}

// Pictures not drawn in a frame are freed past the budget and decoded again when drawn again.
TEST(SdlRendererPictures, IdlePicturesAreFreedPastTheBudgetAndComeBackWhenDrawn) {
    testing_support::TempDir dir;
    auto a = QuadrantSprite(dir.path() + "/a.png");
    auto b = QuadrantSprite(dir.path() + "/b.png", 32, 32);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        sdl::SdlRenderer draw(renderer);
        draw.SetPictureBudget(0);
        auto item = [](std::shared_ptr<Sprite> s) {
            DrawItem d;
            d.center = {64, 64};
            d.size = {100, 100};
            d.sprite = std::move(s);
            return d;
        };
        draw.Draw({item(a)}, Color::black());
        EXPECT_EQ(draw.textureCount(), 1u);  // in use: kept whatever the budget
        draw.Draw({item(b)}, Color::black());
        EXPECT_EQ(draw.textureCount(), 1u);  // a was idle and is gone
        draw.Draw({item(a)}, Color::black());
        auto px = [&](int x, int y) {
            return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              y * surface->pitch + x * 4) &
                   0xFFFFFFu;
        };
        EXPECT_EQ(px(40, 40), 0xFF0000u);
        EXPECT_EQ(px(90, 90), 0xFFFFFFu);
        // In the list but not drawn (a button of size 0 about to grow in): kept, not decoded
        // again every frame.
        DrawItem hidden = item(b);
        hidden.size = {0, 0};
        draw.Draw({item(a), item(b)}, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);
        draw.Draw({item(a), hidden}, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);
        draw.Draw({item(a)}, Color::black());
        EXPECT_EQ(draw.textureCount(), 1u);
        draw.SetPictureBudget(size_t(1) << 30);
        draw.Draw({item(b)}, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);  // within the budget both stay
        EXPECT_GT(draw.pictureBytes(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Pixels (colour only) that differ between two ARGB8888 surfaces of one size.
int Differing(SDL_Surface* a, SDL_Surface* b) {
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            auto at = [&](SDL_Surface* s) {
                return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch +
                                                  x * 4) &
                       0xFFFFFFu;
            };
            differ += at(a) != at(b) ? 1 : 0;
        }
    return differ;
}

// The largest difference of one colour channel between two ARGB8888 surfaces of one size.
int Worst(SDL_Surface* a, SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            auto at = [&](SDL_Surface* s) {
                return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch +
                                                  x * 4);
            };
            const Uint32 pa = at(a), pb = at(b);
            for (int shift : {0, 8, 16})
                worst = std::max(worst,
                                 std::abs(int(pa >> shift & 0xFF) - int(pb >> shift & 0xFF)));
        }
    return worst;
}

// An opaque picture (held without alpha in software) turned, faded or cut radially still lets
// what is under it show where it does not reach or lets it through.
TEST(SdlRendererPictures, AnOpaquePictureTurnedFadedOrCutShowsWhatIsUnderIt) {
    testing_support::TempDir dir;
    auto quadrants = QuadrantSprite(dir.path() + "/q.png");
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(renderer);
    auto at = [&](int x, int y) {
        return Hex(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                              y * screen->pitch + x * 4) &
                   0xFFFFFF);
    };
    const DrawItem under = Solid({100, 100}, {200, 200}, {0.2f, 0.4f, 0.6f, 1});
    DrawItem picture;
    picture.center = {100, 100};
    picture.size = {100, 100};
    picture.sprite = quadrants;
    {
        sdl::SdlRenderer draw(renderer);
        DrawItem turned = picture;
        turned.rotation = 45;
        draw.Draw({under, turned}, Color::black());
        EXPECT_TRUE(Near(at(55, 55), Hex(0x336699))) << "a corner of its box it leaves";
        EXPECT_TRUE(Near(at(100, 60), Hex(0xFF0000)));  // the red quarter, turned to the top
        DrawItem faded = picture;
        faded.color.a = 0.5f;
        draw.Draw({under, faded}, Color::black());
        EXPECT_TRUE(Near(at(75, 75), Hex(0x99334C)));  // half red, half the colour under it
        DrawItem cut = picture;
        cut.fill = DrawItem::Fill::Radial360;
        cut.fillAmount = 0.25f;
        draw.Draw({under, cut}, Color::black());
        EXPECT_TRUE(Near(at(75, 75), Hex(0x336699))) << "a quarter cut off";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A large translucent solid (a veil, the light's sheet) is drawn in software from rows of its
// colour blended with its alpha: it must cover exactly the pixels SDL's filled rectangle covers,
// every row of them, within a level of SDL's own blend, straight and in the composite.
TEST(SdlRendererPictures, ALargeTranslucentSolidCoversWhatAFilledRectangleCovers) {
    testing_support::TempDir dir;
    auto quadrants = QuadrantSprite(dir.path() + "/q.png");
    ScreenPair screens(400, 300);
    SDL_Surface *a = screens.a, *b = screens.b;
    SDL_Renderer *ra = screens.ra, *rb = screens.rb;
    ASSERT_TRUE(ra && rb);
    DrawItem picture;
    picture.center = {200, 150};
    picture.size = {400, 300};
    picture.sprite = quadrants;
    const DrawItem veils[] = {
        Solid({200, 150}, {1200, 900}, {0, 0, 0, 0.2f}),           // over everything
        Solid({180.3f, 140.7f}, {300.6f, 240.2f}, {0.3f, 0.6f, 0.9f, 0.5f}),  // part, off pixels
        Solid({200, 150}, {400, 300}, {1, 1, 1, 0.1f}),            // exactly the output
    };
    for (const DrawItem& veil : veils) {
        SCOPED_TRACE(testing::Message() << "veil " << veil.size.x << "x" << veil.size.y);
        sdl::SdlRenderer draw(ra), plain(rb);
        SDL_SetRenderDrawColor(rb, 0, 0, 0, 255);
        SDL_RenderClear(rb);
        plain.DrawItemNow(picture);
        SDL_SetRenderDrawBlendMode(rb, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(rb, Uint8(std::lround(veil.color.r * 255)),
                               Uint8(std::lround(veil.color.g * 255)),
                               Uint8(std::lround(veil.color.b * 255)),
                               Uint8(std::lround(veil.color.a * 255)));
        const SDL_FRect area{veil.center.x - veil.size.x / 2, veil.center.y - veil.size.y / 2,
                             veil.size.x, veil.size.y};
        SDL_RenderFillRectF(rb, &area);
        SDL_RenderFlush(rb);
        // The first frame draws straight; the second (nothing changed) from the composite,
        // with the veil in it; the third copies that.
        for (int frame = 0; frame < 3; ++frame) {
            draw.Draw({picture, veil}, Color::black());
            SDL_RenderFlush(ra);
            EXPECT_LE(Worst(a, b), 1) << "frame " << frame;
        }
    }
}

// The renderer keeps the unchanged bottom of the picture composed from frame to frame; every
// frame must still equal the same list drawn from scratch, whatever changed where.
TEST(SdlRendererPictures, EveryFrameEqualsTheSameListDrawnFromScratch) {
    testing_support::TempDir dir;
    auto quadrants = QuadrantSprite(dir.path() + "/q.png");
    auto surface = [] {
        return SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    };
    SDL_Surface* screen = surface();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(renderer);
    auto picture = [&](Vec2 c, Vec2 size) {
        DrawItem d;
        d.center = c;
        d.size = size;
        d.sprite = quadrants;
        return d;
    };
    const DrawItem back = picture({80, 60}, {160, 120});
    const DrawItem piece = Solid({40, 40}, {30, 30}, {0.2f, 0.8f, 0.3f, 1});
    const DrawItem label = Label("Cell", {100, 90}, {80, 30}, 20);
    auto veil = [](float a) { return Solid({80, 60}, {160, 120}, {0, 0, 0, a}); };
    struct Frame {
        const char* what;
        std::vector<DrawItem> items;
        Color background = Color::black();
        // Items that change under a black veil are drawn above it, tinted, which equals the
        // veil over them within a level of rounding.
        bool lifted = false;
        int repeat = 1;  // frames the list is drawn for
    };
    DrawItem moved = piece, movedOn = piece;
    moved.center = {60, 50};
    movedOn.center = {62, 52};
    DrawItem tinted = back;
    tinted.color = {1, 0.5f, 0.5f, 1};
    // A frame whose first picture covers the output is drawn without clearing it first; one a
    // row or a column short of it must still clear what the frame before left there.
    const DrawItem red = Solid({80, 60}, {160, 120}, {1, 0, 0, 1});
    const DrawItem rowShort = picture({80, 59.5f}, {160, 119});
    const DrawItem columnShort = picture({80.5f, 60}, {159, 120});
    const Frame frames[] = {
        {"a view", {back, piece, label}},
        {"a fade starts", {back, piece, label, veil(0.2f)}},
        {"the fade goes on", {back, piece, label, veil(0.5f)}},
        {"the fade goes on again", {back, piece, label, veil(0.8f)}},
        {"the piece moves under the veil", {back, movedOn, label, veil(0.8f)}, {}, true},
        {"and moves on", {back, moved, label, veil(0.8f)}, {}, true},
        {"and stops", {back, moved, label, veil(0.8f)}, {}, true},
        {"still stopped", {back, moved, label, veil(0.8f)}, {}, true},
        {"stopped for long", {back, moved, label, veil(0.8f)}, {}, true, 40},
        {"the veil lifts", {back, moved, label}},
        {"the bottom changes", {tinted, moved, label}},
        {"and changes back", {back, moved, label}},
        {"the piece goes back", {back, piece, label}},
        {"an item goes", {back, label}},
        {"an item comes", {back, label, piece}},
        {"the background colour changes", {piece, label}, Color{0.5f, 0.1f, 0.1f, 1}},
        {"nothing changes", {piece, label}, Color{0.5f, 0.1f, 0.1f, 1}},
        {"empty", {}},
        {"a red screen", {red}},
        {"a picture a row short of the output", {rowShort, label}, {}, false, 2},
        {"the red screen again", {red}},
        {"the picture a row short, its copy made", {rowShort, label}},
        {"red", {red}},
        {"a picture a column short", {columnShort, label}, {}, false, 2},
        {"red once more", {red}},
        {"the picture a column short, its copy made", {columnShort, label}},
        {"red at last", {red}},
        {"the picture over all of it", {back, label}},
        {"over all of it, composed", {back, label}, {}, false, 3},
    };
    {
        sdl::SdlRenderer draw(renderer);
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.what);
            for (int i = 0; i < f.repeat; ++i) draw.Draw(f.items, f.background);
            SDL_Surface* fresh = surface();
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(fresh);
            {
                sdl::SdlRenderer once(r);
                once.Draw(f.items, f.background);
            }
            SDL_DestroyRenderer(r);
            if (f.lifted) {
                EXPECT_LE(Worst(screen, fresh), 1);
            } else {
                EXPECT_EQ(Differing(screen, fresh), 0);
            }
            SDL_FreeSurface(fresh);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// Items under an opaque picture or solid that covers the whole output are left out; the frame
// must equal every item drawn in order, and whatever lets anything through (a tint's alpha, a
// hole at an edge, a turn, a cut, transparency) keeps what is under it.
TEST(SdlRendererPictures, WhatAnOpaqueCoverHidesIsLeftOutWithoutChangingTheFrame) {
    testing_support::TempDir dir;
    auto quadrants = QuadrantSprite(dir.path() + "/q.png");
    ScreenPair screens(160, 120);
    SDL_Surface *a = screens.a, *b = screens.b;
    SDL_Renderer *ra = screens.ra, *rb = screens.rb;
    ASSERT_TRUE(ra && rb);
    auto cover = [&](Vec2 size, Vec2 center = {80, 60}) {
        DrawItem d;
        d.center = center;
        d.size = size;
        d.sprite = quadrants;
        return d;
    };
    const DrawItem piece = Solid({40, 40}, {30, 30}, {0.2f, 0.8f, 0.3f, 1});
    const DrawItem under = Label("Cell", {100, 90}, {80, 30}, 20);
    DrawItem seeThrough = cover({200, 160});
    seeThrough.color.a = 0.5f;
    DrawItem turned = cover({200, 160});
    turned.rotation = 10;
    DrawItem cut = cover({200, 160});
    cut.fill = DrawItem::Fill::Horizontal;
    cut.fillAmount = 0.5f;
    const struct {
        const char* what;
        std::vector<DrawItem> items;
    } lists[] = {
        {"a picture larger than the output", {piece, under, cover({200, 160}), piece}},
        {"a black veil", {piece, cover({200, 160}), Solid({80, 60}, {170, 130}, {0, 0, 0, 1})}},
        {"a picture one pixel short",
         {Solid({80, 60}, {160, 120}, {1, 0, 0, 1}), cover({160, 200}, {81, 60})}},
        {"a see-through picture", {piece, under, seeThrough}},
        {"a turned picture", {piece, under, turned}},
        {"a cut picture", {piece, under, cut}},
        {"a veil not quite black", {piece, Solid({80, 60}, {170, 130}, {0, 0, 0, 0.9f})}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.what);
        {
            // Fresh each time: what one list drew does not choose how the next one is drawn.
            sdl::SdlRenderer draw(ra), each(rb);
            draw.Draw(l.items, Color::black());  // its pictures are known from here on
            draw.Draw(l.items, Color::black());
            SDL_SetRenderDrawColor(rb, 0, 0, 0, 255);
            SDL_RenderClear(rb);
            for (const DrawItem& d : l.items) each.DrawItemNow(d);
            EXPECT_EQ(Differing(a, b), 0);
        }
    }
}

// Pictures under an opaque picture over the whole output (an opened door's view over the
// closed one) are idle: past the budget they go, before the cover's texture is made when the
// cover comes from the decoder, and come back when they show again. Under a black solid (a
// fade) they stay.
TEST(SdlRendererPictures, PicturesUnderAnOpaqueCoverGoPastTheBudgetAndComeBackUncovered) {
    testing_support::TempDir dir;
    auto back = QuadrantSprite(dir.path() + "/back.png");
    auto piece = QuadrantSprite(dir.path() + "/piece.png", 16, 16);
    auto cover = QuadrantSprite(dir.path() + "/cover.png", 32, 32);
    ScreenPair screens(160, 120);
    ASSERT_TRUE(screens.ra && screens.rb);
    auto item = [](std::shared_ptr<Sprite> sprite, Vec2 size) {
        DrawItem d;
        d.center = {80, 60};
        d.size = size;
        d.sprite = std::move(sprite);
        return d;
    };
    const std::vector<DrawItem> view{item(back, {200, 160}), item(piece, {20, 20})};
    std::vector<DrawItem> covered = view;
    covered.push_back(item(cover, {170, 130}));
    std::vector<DrawItem> faded = view;
    faded.push_back(Solid({80, 60}, {170, 130}, {0, 0, 0, 1}));
    {
        sdl::SdlRenderer draw(screens.ra), each(screens.rb);
        draw.SetPictureBudget(0);
        auto drawnFromScratch = [&](const std::vector<DrawItem>& items) {
            SDL_SetRenderDrawColor(screens.rb, 0, 0, 0, 255);
            SDL_RenderClear(screens.rb);
            for (const DrawItem& d : items) each.DrawItemNow(d);
            return Differing(screens.a, screens.b) == 0;
        };
        draw.Draw(view, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);
        draw.Draw(covered, Color::black());
        EXPECT_EQ(draw.textureCount(), 1u) << "only the cover is in use";
        EXPECT_TRUE(drawnFromScratch(covered));
        draw.Draw(faded, Color::black());
        EXPECT_TRUE(drawnFromScratch(faded));
        draw.Draw(faded, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u) << "under a solid both stay";
        draw.Draw(view, Color::black());
        EXPECT_TRUE(drawnFromScratch(view));

        // From the decoder, the cover's texture is made after those under it went.
        auto& decoder = sdl::PictureDecoder::Get();
        ASSERT_TRUE(decoder.Want(cover->file));
        for (int i = 0; i < 400 && !decoder.Done(cover->file); ++i) SDL_Delay(5);
        ASSERT_TRUE(decoder.Done(cover->file));
        draw.Ready(covered);
        EXPECT_EQ(draw.textureCount(), 1u);
        EXPECT_EQ(draw.pictureBytes(), size_t(32) * 32 * 4);
        draw.Draw(covered, Color::black());
        EXPECT_TRUE(drawnFromScratch(covered));
    }
}

// A page replaced by one the workers have yet to make (a comic's next page): the frame waits
// for it, and the page it replaces goes past the budget as the wait starts, so that the two
// are never held together. The new one is drawn once made.
TEST(SdlRendererPictures, APageReplacedByOneStillToBeMadeGoesBeforeTheNewOneIsMade) {
    testing_support::TempDir dir;
    auto first = QuadrantSprite(dir.path() + "/first.png", 32, 32);
    auto next = QuadrantSprite(dir.path() + "/next.png", 48, 48);
    ScreenPair screens(160, 120);
    ASSERT_TRUE(screens.ra && screens.rb);
    auto page = [](std::shared_ptr<Sprite> sprite) {
        DrawItem d;
        d.center = {80, 60};
        d.size = {float(sprite->width), float(sprite->height)};
        d.sprite = std::move(sprite);
        return d;
    };
    const std::vector<DrawItem> shown{page(first)}, turned{page(next)};
    {
        sdl::SdlRenderer draw(screens.ra), each(screens.rb);
        draw.SetPictureBudget(0);
        draw.Draw(shown, Color::black());
        EXPECT_EQ(draw.pictureBytes(), size_t(32) * 32 * 4);
        EXPECT_FALSE(draw.Ready(turned)) << "the next page is left to the workers";
        EXPECT_EQ(draw.pictureBytes(), 0u) << "the page it replaces is let go as the wait starts";
        bool ready = false;
        for (int i = 0; i < 400 && !ready; ++i) {
            SDL_Delay(5);
            ready = draw.Ready(turned);
        }
        ASSERT_TRUE(ready);
        EXPECT_EQ(draw.pictureBytes(), size_t(48) * 48 * 4);
        draw.Draw(turned, Color::black());
        SDL_SetRenderDrawColor(screens.rb, 0, 0, 0, 255);
        SDL_RenderClear(screens.rb);
        for (const DrawItem& d : turned) each.DrawItemNow(d);
        EXPECT_EQ(Differing(screens.a, screens.b), 0);
    }
}

TEST_F(SdlRenderTest, UnwritableScreenshotFailsWithALogLine) {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    std::string file = dir.path() + "/no/such/folder/shot.png";
    EXPECT_FALSE(sdl::RenderToPng({}, 10, 10, file));
    EXPECT_FALSE(sdl::RenderToPng({}, 0, 10, file));
    Log::RemoveSink(capture);
    EXPECT_EQ(capture->Count(file), 2);
}

}  // namespace

namespace {

// A left view's pictures stay while the idle ones fit the budget and go past it; a freed one
// comes back on use.
TEST(SdlRendererTextures, LeftViewsPicturesStayWithinTheBudgetAndLoadAgainOnUse) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        sdl::SdlRenderer draw(renderer);
        auto picture = [](const char* name) {
            auto sprite = std::make_shared<Sprite>(Sprite{
                name,
                std::string(CELLBREAK_CONTENT_DIR) + "/resources/Chapter2/Items/" + name + ".png",
                240, 240, true});
            DrawItem d = Solid({32, 32}, {60, 60}, {1, 1, 1, 1});
            d.sprite = sprite;
            return d;
        };
        const DrawItem camera = picture("Camera"), water = picture("Water");
        draw.Draw({camera, water, Solid({5, 5}, {4, 4}, {1, 0, 0, 1})}, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);
        draw.LeaveView({water});
        EXPECT_EQ(draw.textureCount(), 2u) << "the camera fits the default budget";
        draw.SetPictureBudget(0);
        draw.LeaveView({water});
        EXPECT_EQ(draw.textureCount(), 1u) << "past the budget the idle camera goes";
        EXPECT_NE(draw.Texture(water.sprite->file), nullptr);
        draw.Draw({camera}, Color::black());
        EXPECT_EQ(draw.textureCount(), 2u);
        EXPECT_NE(draw.Texture(camera.sprite->file), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

// An OpenGL renderer on a hidden offscreen window, or a skip where there is none.
class AcceleratedRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        _video = true;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window = SDL_CreateWindow("accelerated", 0, 0, 300, 200, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
            !(info.flags & SDL_RENDERER_ACCELERATED))
            GTEST_SKIP() << "no accelerated renderer here";
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Rgb Pixel(int x, int y) {
        Uint32 p = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return Hex(p & 0xFFFFFF);
    }
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    bool _video = false;
};

// An accelerated renderer draws a picture larger than its own size straight from its original
// (the same pixels as a scaled copy would give) and holds no larger copy.
TEST_F(AcceleratedRenderer, StretchesLargerPicturesFromTheirOwnPixels) {
    testing_support::TempDir dir;
    auto sprite = QuadrantSprite(dir.path() + "/q.png", 64, 64);
    sdl::SdlRenderer draw(renderer);
    DrawItem d;
    d.center = {150, 100};
    d.size = {256, 128};
    d.sprite = sprite;
    draw.Draw({d}, Color::black());
    EXPECT_EQ(draw.pictureBytes(), size_t(64) * 64 * 4);
    EXPECT_TRUE(Near(Pixel(150 - 100, 100 - 50), Hex(0xFF0000)));
    EXPECT_TRUE(Near(Pixel(150 + 100, 100 - 50), Hex(0x0000FF)));
    EXPECT_TRUE(Near(Pixel(150 - 100, 100 + 50), Hex(0x00FF00)));
    EXPECT_TRUE(Near(Pixel(150 + 100, 100 + 50), Hex(0xFFFFFF)));
    EXPECT_TRUE(Near(Pixel(150 - 129, 100), Hex(0x000000)));  // just outside
    d.size = {32, 32};  // smaller: drawn as before
    draw.Draw({d}, Color::black());
    EXPECT_TRUE(Near(Pixel(150 - 8, 100 - 8), Hex(0xFF0000)));
    EXPECT_TRUE(Near(Pixel(150 + 8, 100 + 8), Hex(0xFFFFFF)));
}

// A black sheet over the whole output darkens what is under it, the clear colour too, and
// nothing above it; the accelerated renderer does it by tinting what is under it.
TEST_F(AcceleratedRenderer, ABlackSheetDarkensWhatIsUnderItOnly) {
    testing_support::TempDir dir;
    auto sprite = QuadrantSprite(dir.path() + "/q.png", 64, 64);
    sdl::SdlRenderer draw(renderer);
    DrawItem picture;
    picture.center = {150, 100};
    picture.size = {128, 128};
    picture.sprite = sprite;
    const DrawItem sheet = Solid({150, 100}, {300, 200}, {0, 0, 0, 0.5f});
    const DrawItem above = Solid({280, 20}, {20, 20}, {1, 1, 1, 1});
    for (int frame = 0; frame < 2; ++frame) {
        draw.Draw({picture, sheet, above}, Color{0.8f, 0.4f, 1, 1});
        EXPECT_TRUE(NearWithin(Pixel(150 - 32, 100 - 32), Hex(0x800000), 3));  // red, halved
        EXPECT_TRUE(NearWithin(Pixel(150 + 32, 100 + 32), Hex(0x808080), 3));  // white, halved
        EXPECT_TRUE(NearWithin(Pixel(10, 190), Hex(0x663380), 3));             // the clear colour
        EXPECT_TRUE(Near(Pixel(280, 20), Hex(0xFFFFFF)));                        // above the sheet
    }
}
