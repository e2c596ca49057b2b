// Pictures read into surfaces: every PNG kind gives the pixels SDL2_image gives, a smaller size
// is the area mean of the source (the file's rows and the pixels made of them held in one block),
// broken files give one error and no pixels, and the direct reader of RGB and RGBA pictures
// gives libpng's pixels bit for bit (every picture of the game, every row filter) and leaves
// every file it doubts to libpng.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/PngRows.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture with detail in every channel (edges, gradients, some transparency).
Rgba Pattern(int x, int y) {
    return {uint8_t(x * 37 + y * 11), uint8_t((x / 3) % 2 ? 250 : 20), uint8_t(y * 29 ^ x),
            uint8_t((x + y) % 5 == 0 ? 0 : 128 + (x * 7 + y) % 128)};
}

struct Kind {
    const char* name;
    int type;   // PNG_COLOR_TYPE_*
    int depth;  // bits a sample
    bool interlaced = false;
    bool transparentPalette = false;
};

// Writes a w x h PNG of the kind from Pattern (grey from its red, palettes of 16 entries).
void WritePng(const std::string& file, int w, int h, const Kind& k) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, k.depth, k.type,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    std::vector<png_byte> alphas(16);
    for (int i = 0; i < 16; ++i) {
        palette[i] = {png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 5)};
        alphas[i] = png_byte(i == 3 ? 0 : i * 17);
    }
    if (k.type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), 16);
        if (k.transparentPalette) png_set_tRNS(png, info, alphas.data(), 16, nullptr);
    }
    png_write_info(png, info);
    const int bytes = k.depth / 8;
    std::vector<std::vector<png_byte>> rows(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = Pattern(x, y);
            std::vector<int> samples;
            switch (k.type) {
                case PNG_COLOR_TYPE_RGBA: samples = {p.r, p.g, p.b, p.a}; break;
                case PNG_COLOR_TYPE_RGB: samples = {p.r, p.g, p.b}; break;
                case PNG_COLOR_TYPE_GRAY: samples = {p.r}; break;
                case PNG_COLOR_TYPE_GRAY_ALPHA: samples = {p.r, p.a}; break;
                case PNG_COLOR_TYPE_PALETTE: samples = {(x + y * 3) % 16}; break;
            }
            for (int s : samples) {
                if (bytes == 2) rows[y].push_back(png_byte(s ^ 0x5A));  // a high byte that differs
                rows[y].push_back(png_byte(s));
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());  // all passes of an interlaced one
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

uint32_t At(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                              y * s->pitch + x * 4);
}

// SDL2_image's reading of the file, as ARGB8888.
SDL_Surface* Reference(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}

int Channel(uint32_t p, int c) { return int((p >> (8 * c)) & 0xFF); }

// Largest channel difference between two same-size ARGB8888 surfaces (colour of fully
// transparent pixels not compared).
int MaxDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint32_t p = At(a, x, y), q = At(b, x, y);
            const bool clear = (p >> 24) == 0 && (q >> 24) == 0;
            for (int c = clear ? 3 : 0; c < 4; ++c)
                worst = std::max(worst, std::abs(Channel(p, c) - Channel(q, c)));
        }
    return worst;
}

class PngRowsTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) { return dir.path() + "/" + name + ".png"; }
    testing_support::TempDir dir;
};

const Kind kKinds[] = {
    {"rgba8", PNG_COLOR_TYPE_RGBA, 8},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8},
    {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8},
    {"paletteAlpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"rgba16", PNG_COLOR_TYPE_RGBA, 16},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16},
    {"rgbaInterlaced", PNG_COLOR_TYPE_RGBA, 8, true},
};

TEST_F(PngRowsTest, EveryKindReadsAsSdlImageReadsIt) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string file = File(k.name);
        WritePng(file, 37, 23, k);
        SDL_Surface* want = Reference(file);
        ASSERT_NE(want, nullptr) << IMG_GetError();
        sdl::PngRows::Read r = sdl::PngRows::Load(file);
        ASSERT_NE(r.surface, nullptr) << r.error;
        EXPECT_EQ(r.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(r.surface->w, 37);
        ASSERT_EQ(r.surface->h, 23);
        EXPECT_EQ(MaxDifference(r.surface, want), 0);
        const bool alpha = k.type & PNG_COLOR_MASK_ALPHA || k.transparentPalette;
        EXPECT_EQ(r.opaque, !alpha);
        SDL_FreeSurface(want);
        SDL_FreeSurface(r.surface);
    }
}

// The mean over the source area each output pixel covers, in floating point.
uint32_t AreaMean(const SDL_Surface* s, int w, int h, int x, int y) {
    const double fx = double(s->w) / w, fy = double(s->h) / h;
    double sum[4] = {}, total = 0;
    for (int sy = int(y * fy); sy < s->h && sy < (y + 1) * fy; ++sy)
        for (int sx = int(x * fx); sx < s->w && sx < (x + 1) * fx; ++sx) {
            const double wx = std::min<double>(sx + 1, (x + 1) * fx) - std::max<double>(sx, x * fx);
            const double wy = std::min<double>(sy + 1, (y + 1) * fy) - std::max<double>(sy, y * fy);
            for (int c = 0; c < 4; ++c) sum[c] += wx * wy * Channel(At(s, sx, sy), c);
            total += wx * wy;
        }
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) p |= uint32_t(std::lround(sum[c] / total)) << (8 * c);
    return p;
}

TEST_F(PngRowsTest, SmallerSizesAreTheAreaMeanOfTheSource) {
    struct Case {
        const char* kind;
        int w, h, tw, th;
    } cases[] = {
        {"rgba8", 40, 30, 20, 15},          // halves: whole blocks
        {"rgba8", 37, 23, 11, 7},           // uneven: pixels shared by two outputs
        {"rgb8", 64, 48, 64, 20},           // one side only
        {"rgbaInterlaced", 33, 29, 10, 9},  // read whole, then averaged
        {"paletteAlpha", 30, 30, 1, 1},     // everything into one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.tw) + "x" + std::to_string(c.th));
        const Kind* k = nullptr;
        for (const Kind& kind : kKinds)
            if (std::string(kind.name) == c.kind) k = &kind;
        const std::string file = File(std::string(c.kind) + std::to_string(c.w));
        WritePng(file, c.w, c.h, *k);
        SDL_Surface* whole = Reference(file);
        ASSERT_NE(whole, nullptr);
        sdl::PngRows::Read r = sdl::PngRows::Load(file, c.tw, c.th);
        ASSERT_NE(r.surface, nullptr) << r.error;
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
        ASSERT_EQ(r.surface->w, c.tw);
        ASSERT_EQ(r.surface->h, c.th);
        int worst = 0;
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    worst = std::max(worst, std::abs(Channel(At(r.surface, x, y), ch) -
                                                     Channel(AreaMean(whole, c.tw, c.th, x, y), ch)));
        EXPECT_LE(worst, 1);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(r.surface);
    }
}

// The scaler's integer result exactly: each output channel the covered source area's weighted
// sum (weights: the overlaps on the common scale, sw x sh units an output pixel) divided by
// that area, rounded to nearest (halves up). Wide sources and single output pixels make the
// largest sums; sums that divide exactly are where a quotient by a reciprocal comes out low.
TEST(PngRowsScaler, EveryOutputIsTheRoundedAreaSum) {
    enum Fill { kRandom, kWhite, kExact };
    struct Case {
        int sw, sh, dw, dh;
        Fill fill;
    } cases[] = {
        {37, 23, 11, 7, kRandom},   {40, 30, 20, 15, kRandom},  {64, 48, 64, 20, kRandom},
        {1000, 3, 7, 2, kRandom},   {4096, 300, 3, 2, kRandom}, {4096, 300, 1, 1, kWhite},
        {1531, 1021, 1280, 720, kRandom},
        // 25 of the 49 pixels one more than the rest: sum + 24 is 49 times the mean, which
        // 1/49 in doubles multiplies to just under the whole number.
        {7, 7, 1, 1, kExact},
    };
    std::mt19937 random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        std::vector<uint32_t> source(size_t(c.sw) * c.sh);
        for (size_t k = 0; k < source.size(); ++k)
            source[k] = c.fill == kWhite ? 0xFFFFFFFFu
                        : c.fill == kExact ? 0x0B050100u + (k < 25 ? 0x01010101u : 0)
                                           : uint32_t(random());
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(out, nullptr);
        sdl::PngRows::AreaScaler scaler(c.sw, c.sh, out);
        for (int y = 0; y < c.sh; ++y) scaler.Feed(source.data() + size_t(y) * c.sw);
        const auto Overlap = [](int64_t i, int64_t unit, int64_t x, int64_t outUnit) {
            return std::max<int64_t>(0, std::min((i + 1) * unit, (x + 1) * outUnit) - std::max(i * unit, x * outUnit));
        };
        const uint64_t total = uint64_t(c.sw) * c.sh;
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                uint64_t sum[4] = {};
                for (int j = int(int64_t(y) * c.sh / c.dh); j < c.sh && int64_t(j) * c.dh < int64_t(y + 1) * c.sh; ++j)
                    for (int i = int(int64_t(x) * c.sw / c.dw); i < c.sw && int64_t(i) * c.dw < int64_t(x + 1) * c.sw;
                         ++i) {
                        const uint64_t weight = uint64_t(Overlap(i, c.dw, x, c.sw) * Overlap(j, c.dh, y, c.sh));
                        for (int ch = 0; ch < 4; ++ch) sum[ch] += weight * Channel(source[size_t(j) * c.sw + i], ch);
                    }
                uint32_t want = 0;
                for (int ch = 0; ch < 4; ++ch) want |= uint32_t((sum[ch] + total / 2) / total) << (8 * ch);
                wrong += At(out, x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(out);
    }
}

// What a read holds at most, in SDL's allocations (the reader's only large ones): the bytes
// live at once, at their peak and when the read returns.
struct Held {
    size_t peak = 0, after = 0;
};

std::mutex gHeldMutex;
std::unordered_map<void*, size_t> gBlocks;
size_t gLive = 0, gPeak = 0;
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;

void* Noted(void* p, size_t n, void* old = nullptr) {
    std::lock_guard lock(gHeldMutex);
    if (old) {
        gLive -= gBlocks[old];
        gBlocks.erase(old);
    }
    if (p) {
        gBlocks[p] = n;
        gLive += n;
        gPeak = std::max(gPeak, gLive);
    }
    return p;
}

template <typename Read>
Held Holding(Read read) {
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    gBlocks.clear();
    gLive = gPeak = 0;
    SDL_SetMemoryFunctions([](size_t n) { return Noted(gMalloc(n), n); },
                           [](size_t n, size_t size) { return Noted(gCalloc(n, size), n * size); },
                           [](void* p, size_t n) {
                               void* q = gRealloc(p, n);
                               return q || n == 0 ? Noted(q, n, p) : nullptr;
                           },
                           [](void* p) {
                               Noted(nullptr, 0, p);
                               gFree(p);
                           });
    SDL_Surface* surface = read();
    Held held{gPeak, gLive};
    SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
    EXPECT_NE(surface, nullptr);
    if (surface) {
        std::lock_guard lock(gHeldMutex);
        gBlocks.clear();  // freed below by the real functions
    }
    SDL_FreeSurface(surface);
    return held;
}

// A read holds the file's inflated rows and the pixels made of them in one block, never the
// two side by side, and keeps only the pixels: a smaller size never makes a surface of the
// whole picture, and a picture read at its own size costs little more than its pixels.
TEST_F(PngRowsTest, AReadHoldsOneBlockOfItsRowsOrItsPixelsAndKeepsThePixels) {
    const int w = 600, h = 400;
    const size_t slack = 64 << 10;  // the surface and its format
    struct Case {
        const Kind& kind;
        int width, height;   // asked for
        size_t rows;         // the file's inflated rows
    } cases[] = {
        {kKinds[0], 300, 150, size_t(h) * (w * 4 + 1)},
        {kKinds[1], 300, 150, size_t(h) * (w * 3 + 1)},
        {kKinds[1], 0, 0, size_t(h) * (w * 3 + 1)},
        {kKinds[0], 0, 0, size_t(h) * (w * 4 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + " at " + std::to_string(c.width));
        const std::string file = File(c.kind.name);
        WritePng(file, w, h, c.kind);
        const int ow = c.width ? c.width : w, oh = c.height ? c.height : h;
        const size_t pixels = size_t(ow) * oh * 4;
        const Held held = Holding([&] {
            sdl::PictureDecoder::Decoded d = sdl::PictureDecoder::Decode(file, c.width, c.height);
            EXPECT_EQ(d.error, "");
            if (d.surface) {
                EXPECT_EQ(d.surface->w, ow);
            }
            return d.surface;
        });
        EXPECT_LE(held.peak, std::max(c.rows, pixels) + slack);
        EXPECT_LE(held.after, pixels + slack);
    }
}

TEST_F(PngRowsTest, LargerSizesComeFromTheWholePicture) {
    const std::string file = File("small");
    WritePng(file, 20, 10, kKinds[1]);
    sdl::PngRows::Read r = sdl::PngRows::Load(file, 40, 5);  // larger on one side: own size
    ASSERT_NE(r.surface, nullptr);
    EXPECT_EQ(r.surface->w, 20);
    EXPECT_EQ(r.surface->h, 10);
    SDL_FreeSurface(r.surface);
    sdl::PictureDecoder::Decoded d = sdl::PictureDecoder::Decode(file, 40, 5);
    ASSERT_NE(d.surface, nullptr);
    EXPECT_EQ(d.surface->w, 40);
    EXPECT_EQ(d.surface->h, 5);
    EXPECT_TRUE(d.opaque);
    SDL_FreeSurface(d.surface);
}

// A picture made at a size and kept in part holds exactly the pixels the whole one has there,
// whichever reader reads it and whether it is averaged down or made larger; a part reaching
// past the picture is cut to it, and one that is all of it (or nothing of it) is the whole.
TEST_F(PngRowsTest, APartOfAPictureIsTheWholeOnesPixelsThere) {
    using Part = sdl::PngRows::Part;
    struct Case {
        const char* kind;
        int w, h, tw, th;
        Part part, kept;  // asked for, and what is made
    } cases[] = {
        {"rgba8", 61, 47, 40, 30, {5, 7, 20, 11}, {5, 7, 20, 11}},       // inside, read directly
        {"rgb8", 61, 47, 40, 30, {0, 0, 40, 1}, {0, 0, 40, 1}},          // the top row
        {"rgba8", 61, 47, 40, 30, {30, 20, 50, 50}, {30, 20, 10, 10}},   // past the corner: cut
        {"rgbaInterlaced", 33, 29, 20, 17, {3, 4, 9, 8}, {3, 4, 9, 8}},  // libpng, read whole
        {"paletteAlpha", 40, 30, 23, 19, {1, 2, 21, 15}, {1, 2, 21, 15}},
        {"rgba8", 20, 16, 47, 33, {9, 5, 30, 20}, {9, 5, 30, 20}},  // larger: linear
        {"rgba8", 61, 47, 40, 30, {0, 0, 40, 30}, {}},              // all of it
        {"rgba8", 61, 47, 40, 30, {50, 40, 5, 5}, {}},              // outside: whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.tw) + "x" + std::to_string(c.th) +
                     " part " + std::to_string(c.part.x) + "," + std::to_string(c.part.y));
        const Kind* k = nullptr;
        for (const Kind& kind : kKinds)
            if (std::string(kind.name) == c.kind) k = &kind;
        const std::string file = File(std::string(c.kind) + std::to_string(c.w));
        WritePng(file, c.w, c.h, *k);
        sdl::PictureDecoder::Decoded whole = sdl::PictureDecoder::Decode(file, c.tw, c.th);
        sdl::PictureDecoder::Decoded part = sdl::PictureDecoder::Decode(file, c.tw, c.th, c.part);
        ASSERT_TRUE(whole.surface && part.surface) << part.error;
        ASSERT_EQ(whole.surface->w, c.tw);
        EXPECT_EQ(part.made.part, c.kept);
        const sdl::PictureDecoder::Size made = part.Made();
        EXPECT_EQ(made.width, c.tw);
        EXPECT_EQ(made.height, c.th);
        const Part at = c.kept.whole() ? Part{0, 0, c.tw, c.th} : c.kept;
        ASSERT_EQ(part.surface->w, at.width);
        ASSERT_EQ(part.surface->h, at.height);
        int differ = 0;
        for (int y = 0; y < at.height; ++y)
            for (int x = 0; x < at.width; ++x)
                differ += At(part.surface, x, y) != At(whole.surface, at.x + x, at.y + y);
        EXPECT_EQ(differ, 0);
        if (c.tw <= c.w && !c.kept.whole()) {
            // Both readers make the same part.
            sdl::PngRows::Read libpng = sdl::PngRows::LoadWithLibpng(file, c.tw, c.th, c.part);
            ASSERT_NE(libpng.surface, nullptr);
            ASSERT_EQ(libpng.surface->w, at.width);
            EXPECT_EQ(MaxDifference(libpng.surface, part.surface), 0);
            SDL_FreeSurface(libpng.surface);
        }
        SDL_FreeSurface(whole.surface);
        SDL_FreeSurface(part.surface);
    }
}

// Made larger, each output pixel is sampled between the two source pixels around its centre
// on each axis; past the outermost centres the edge pixel holds.
TEST(PngRowsScaler, LargerSizesSampleBetweenTheSourcePixelsAroundEachCentre) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    px[0] = 0xFF000000u;  // black
    px[1] = 0x80FFFFFFu;  // white, half transparent
    SDL_Surface* out = sdl::PngRows::ScaleLinear(s, 4, 2);
    ASSERT_NE(out, nullptr);
    // Centres at -0.25, 0.25, 0.75 and 1.25 source pixels: black, a quarter, three quarters,
    // white; alpha between 255 and 128 alike. Both rows are the one source row.
    const uint32_t expected[4] = {0xFF000000u, 0xDF404040u, 0xA0BFBFBFu, 0x80FFFFFFu};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(out, x, y), expected[x]) << x << "," << y;
    SDL_FreeSurface(out);
    SDL_FreeSurface(s);
}

// Larger on both sides, a picture is made linearly as its rows are read, by either reader,
// into the pixels the linear scaling of the whole picture gives, bit for bit.
TEST_F(PngRowsTest, LargerSizesAreMadeAsTheRowsAreRead) {
    struct Case {
        const char* kind;
        int w, h, tw, th;
    } cases[] = {
        {"rgba8", 20, 16, 47, 33},           // read directly
        {"rgb8", 31, 9, 31, 40},             // taller only
        {"rgbaInterlaced", 13, 11, 40, 23},  // libpng, read whole
        {"paletteAlpha", 16, 16, 17, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.tw) + "x" + std::to_string(c.th));
        const Kind* k = nullptr;
        for (const Kind& kind : kKinds)
            if (std::string(kind.name) == c.kind) k = &kind;
        const std::string file = File(std::string(c.kind) + "up");
        WritePng(file, c.w, c.h, *k);
        sdl::PngRows::Read own = sdl::PngRows::Load(file);
        ASSERT_NE(own.surface, nullptr);
        SDL_Surface* expected = sdl::PngRows::ScaleLinear(own.surface, c.tw, c.th);
        ASSERT_NE(expected, nullptr);
        for (bool libpng : {false, true}) {
            sdl::PngRows::Read r = libpng ? sdl::PngRows::LoadWithLibpng(file, c.tw, c.th)
                                          : sdl::PngRows::Load(file, c.tw, c.th);
            ASSERT_NE(r.surface, nullptr) << r.error;
            ASSERT_EQ(r.surface->w, c.tw);
            ASSERT_EQ(r.surface->h, c.th);
            EXPECT_EQ(MaxDifference(r.surface, expected), 0) << (libpng ? "libpng" : "direct");
            SDL_FreeSurface(r.surface);
        }
        SDL_FreeSurface(expected);
        SDL_FreeSurface(own.surface);
    }
}

TEST_F(PngRowsTest, BrokenFilesGiveOneLineAndNoPixels) {
    const std::string good = File("good");
    WritePng(good, 30, 20, kKinds[0]);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string crc = bytes;
    crc[crc.size() / 2] ^= 0x40;  // inside the pixel data
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"corrupt", crc},
        {"headerOnly", bytes.substr(0, 33)},
        {"tooLarge", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x23\x28\0\0\0\x10", 24) +
                         bytes.substr(24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        for (int size : {0, 10}) {
            sdl::PngRows::Read r = sdl::PngRows::Load(file, size, size);
            EXPECT_EQ(r.surface, nullptr);
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(r.error.find('\n'), std::string::npos);
            EXPECT_EQ(r.error, sdl::PngRows::LoadWithLibpng(file, size, size).error);
        }
    }
    sdl::PngRows::Read missing = sdl::PngRows::Load(File("missing"));
    EXPECT_EQ(missing.surface, nullptr);
    EXPECT_FALSE(missing.error.empty());
    sdl::PngRows::Read big = sdl::PngRows::Load(File("tooLarge"));
    EXPECT_NE(big.error.find("larger than 8192"), std::string::npos) << big.error;
}

// --- The direct reader against libpng ---

// PNG files made byte by byte, so that every filter type, chunk layout and fault can be written.
std::string BigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& name, const std::string& data) {
    const std::string body = name + data;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return BigEndian(uint32_t(data.size())) + body + BigEndian(crc);
}

std::string Header(int w, int h, int type = PNG_COLOR_TYPE_RGB) {
    return Chunk("IHDR", BigEndian(uint32_t(w)) + BigEndian(uint32_t(h)) + std::string{8, char(type), 0, 0, 0});
}

// raw: each row a filter type byte and the filtered bytes. windowBits 15: a 32 KiB window.
std::string Zlib(const std::string& raw, int windowBits = 15) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, uLong(raw.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

std::string Png(int w, int h, int type, const std::string& raw) {
    return kSignature + Header(w, h, type) + Chunk("IDAT", Zlib(raw)) + Chunk("IEND", "");
}

// Random filtered bytes under the given filter types (one a row, repeated): every branch of
// every filter, wrapping included.
std::string RandomRows(int w, int h, int channels, const std::vector<int>& filters, uint32_t seed) {
    std::mt19937 random(seed);
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += char(filters[size_t(y) % filters.size()]);
        for (int i = 0; i < w * channels; ++i) raw += char(random() & 0xFF);
    }
    return raw;
}

void WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The same outcome: both no picture with the same words, or the same size, alpha and bits.
void ExpectSame(const sdl::PngRows::Read& a, const sdl::PngRows::Read& b) {
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.surface == nullptr, b.surface == nullptr) << a.error << " / " << b.error;
    if (!a.surface) return;
    EXPECT_EQ(a.opaque, b.opaque);
    ASSERT_EQ(a.surface->w, b.surface->w);
    ASSERT_EQ(a.surface->h, b.surface->h);
    EXPECT_EQ(a.surface->format->format, b.surface->format->format);
    for (int y = 0; y < a.surface->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(a.surface->pixels) + y * a.surface->pitch,
                              static_cast<uint8_t*>(b.surface->pixels) + y * b.surface->pitch,
                              size_t(a.surface->w) * 4),
                  0)
            << "row " << y;
}

// The direct reader takes the file and gives what libpng gives, at width x height.
void ExpectDirectAsLibpng(const std::string& file, int width = 0, int height = 0) {
    std::optional<sdl::PngRows::Read> direct = sdl::PngRows::LoadDirect(file, width, height);
    ASSERT_TRUE(direct) << "left to libpng";
    sdl::PngRows::Read libpng = sdl::PngRows::LoadWithLibpng(file, width, height);
    ASSERT_NE(direct->surface, nullptr);
    ExpectSame(*direct, libpng);
    SDL_FreeSurface(direct->surface);
    if (libpng.surface) SDL_FreeSurface(libpng.surface);
}

TEST(PngRowsDirect, EveryGamePictureReadsDirectlyAsLibpngReadsIt) {
    const std::filesystem::path root = std::filesystem::path(CELLBREAK_CONTENT_DIR) / "resources";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        int w = 0, h = 0;
        ASSERT_EQ(Resources::ReadPictureSize(file, w, h), "");
        ExpectDirectAsLibpng(file);
        ExpectDirectAsLibpng(file, std::max(1, w / 2), std::max(1, h / 2));
    }
    EXPECT_GT(pictures, 0) << "no pictures under " << root;
}

TEST(PngRowsDirect, EveryRowFilterUndoesAsLibpngUndoesIt) {
    testing_support::TempDir dir;
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {1, 7}, {2, 3}, {37, 23}};
    // One filter throughout (each type), every type in turn, and runs of Paeth of odd and even
    // lengths between other types (Paeth rows are undone two at a time).
    const std::vector<std::vector<int>> filterRuns = {
        {0}, {1}, {2}, {3}, {4}, {0, 1, 2, 3, 4}, {4, 4, 4, 1, 4, 4, 2, 4, 3, 3, 4, 4, 4, 4, 0},
    };
    uint32_t seed = 1;
    for (int channels : {3, 4})
        for (const Size& size : sizes)
            for (const std::vector<int>& filters : filterRuns) {
                std::string name = std::to_string(channels) + "ch " + std::to_string(size.w) + "x" +
                                   std::to_string(size.h) + " filters";
                for (int f : filters) name += " " + std::to_string(f);
                SCOPED_TRACE(name);
                const std::string file = dir.path() + "/filters.png";
                const int type = channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
                WriteFile(file, Png(size.w, size.h, type, RandomRows(size.w, size.h, channels, filters, seed++)));
                ExpectDirectAsLibpng(file);
                ExpectDirectAsLibpng(file, std::max(1, size.w / 3), std::max(1, size.h / 2));
                // Barely smaller: more bytes of picture made per row read than the row has.
                ExpectDirectAsLibpng(file, std::max(1, size.w - 1), std::max(1, size.h - 1));
            }
}

// Files libpng reads, laid out in every way the format allows and the direct reader takes.
TEST(PngRowsDirect, EveryLayoutItTakesReadsAsLibpngReadsIt) {
    testing_support::TempDir dir;
    const int w = 40, h = 30;
    const std::string raw = RandomRows(w, h, 4, {4, 1, 4, 4, 2, 3}, 7), zlib = Zlib(raw);
    std::string manyChunks;  // the stream cut into chunks of 1 to 50 bytes, one of them empty
    for (size_t at = 0, n = 1; at < zlib.size(); at += n, n = n % 50 + 7)
        manyChunks += Chunk("IDAT", zlib.substr(at, n)) + (at == 0 ? Chunk("IDAT", "") : "");
    const std::string text = Chunk("tEXt", std::string("Comment\0made here", 17));
    const std::string start = kSignature + Header(w, h, PNG_COLOR_TYPE_RGBA);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"oneChunk", start + Chunk("IDAT", zlib) + Chunk("IEND", "")},
        {"manyChunks", start + manyChunks + Chunk("IEND", "")},
        {"ancillaryChunks", start + Chunk("bKGD", std::string(6, '\0')) + text + Chunk("IDAT", zlib) + text +
                                Chunk("zzZz", "private") + Chunk("IEND", "")},
        {"smallWindowHoldingThePicture", start + Chunk("IDAT", Zlib(raw, 13)) + Chunk("IEND", "")},
        {"bytesAfterTheEnd", start + Chunk("IDAT", zlib) + Chunk("IEND", "") + "trailing bytes"},
    };
    ASSERT_GE(size_t(1) << 13, raw.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path() + "/" + c.name + ".png";
        WriteFile(file, c.bytes);
        ExpectDirectAsLibpng(file);
        ExpectDirectAsLibpng(file, 13, 11);
    }
    // libpng's own small pictures have windows of a few KiB, which hold them.
    WritePng(dir.path() + "/libpng.png", 37, 23, kKinds[0]);
    const std::string written = ReadBytes(dir.path() + "/libpng.png");
    const size_t idat = written.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    EXPECT_LT(uint8_t(written[idat + 4]) >> 4, 7) << "a 32 KiB window";
    ExpectDirectAsLibpng(dir.path() + "/libpng.png");
}

// A file the direct reader doubts in any way is libpng's: the same words for a broken file,
// the same pixels for one libpng reads in spite of its fault (or reads differently: with
// transparency).
TEST(PngRowsDirect, AFileItDoubtsHasLibpngsOutcome) {
    testing_support::TempDir dir;
    const int w = 30, h = 20;
    const std::string raw = RandomRows(w, h, 3, {4, 4, 1, 2, 3, 0}, 11), zlib = Zlib(raw);
    const std::string start = kSignature + Header(w, h);
    const std::string end = Chunk("IEND", "");
    const std::string good = start + Chunk("IDAT", zlib) + end;
    const auto Flip = [](std::string s, size_t at) {
        s[at] = char(s[at] ^ 0x21);
        return s;
    };
    std::string badFilter = raw;
    badFilter[size_t(w * 3 + 1) * 5] = 5;  // the sixth row's filter type
    std::string repeated = RandomRows(100, 1, 3, {0}, 5);  // two equal rows: matches 301 back
    repeated += repeated;
    std::string smallWindow = Zlib(repeated);
    smallWindow[0] = 0x08;  // a 256-byte window, the match outside it
    smallWindow[1] = char(31 - (0x08 * 256) % 31);
    std::string adler = zlib;
    adler.back() = char(adler.back() ^ 1);
    const size_t idatData = start.size() + 8;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"dataChanged", Flip(good, idatData + zlib.size() / 2)},  // its CRC no longer right
        {"dataCrc", Flip(good, idatData + zlib.size() + 1)},
        {"headerCrc", Flip(good, 8 + 8 + 13 + 1)},
        {"endCrc", Flip(good, good.size() - 2)},
        {"ancillaryCrc", start + Flip(Chunk("tEXt", std::string("Title\0x", 7)), 12) + Chunk("IDAT", zlib) + end},
        {"truncatedData", good.substr(0, idatData + zlib.size() / 2)},
        {"noEnd", start + Chunk("IDAT", zlib)},
        {"endWithData", start + Chunk("IDAT", zlib) + Chunk("IEND", "x")},
        {"noData", start + end},
        {"shortData", kSignature + Header(w, h + 1) + Chunk("IDAT", zlib) + end},
        {"longData", kSignature + Header(w, h - 1) + Chunk("IDAT", zlib) + end},
        {"narrowerHeader", kSignature + Header(w - 1, h) + Chunk("IDAT", zlib) + end},
        {"bytesAfterTheStream", start + Chunk("IDAT", zlib + "garbage") + end},
        {"dataChunkAfterTheStream", start + Chunk("IDAT", zlib) + Chunk("IDAT", "garbage") + end},
        {"dataSplitByAnotherChunk", start + Chunk("IDAT", zlib.substr(0, 40)) + Chunk("tEXt", std::string("a\0b", 3)) +
                                        Chunk("IDAT", zlib.substr(40)) + end},
        {"streamAdler", start + Chunk("IDAT", adler) + end},
        {"filterType5", start + Chunk("IDAT", Zlib(badFilter)) + end},
        {"matchOutsideItsWindow", kSignature + Header(100, 2) + Chunk("IDAT", smallWindow) + end},
        {"notAStream", start + Chunk("IDAT", std::string(200, 'x')) + end},
        {"unknownCriticalChunk", start + Chunk("CRIT", "x") + Chunk("IDAT", zlib) + end},
        {"badChunkName", start + Chunk("ab1d", "x") + Chunk("IDAT", zlib) + end},
        {"hugeChunk", start + BigEndian(0x80000000u) + "teXt" + Chunk("IDAT", zlib) + end},
        {"transparency", start + Chunk("tRNS", std::string{0, 9, 0, 9, 0, 9}) + Chunk("IDAT", zlib) + end},
        {"palette", start + Chunk("PLTE", std::string(12, '\x40')) + Chunk("IDAT", zlib) + end},
        {"interlaced", kSignature +
                           Chunk("IHDR", BigEndian(uint32_t(w)) + BigEndian(uint32_t(h)) + std::string{8, 2, 0, 0, 1}) +
                           Chunk("IDAT", zlib) + end},
    };
    int readByLibpng = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path() + "/" + c.name + ".png";
        WriteFile(file, c.bytes);
        for (int size : {0, 7}) {
            EXPECT_FALSE(sdl::PngRows::LoadDirect(file, size, size)) << "taken by the direct reader";
            sdl::PngRows::Read r = sdl::PngRows::Load(file, size, size);
            sdl::PngRows::Read libpng = sdl::PngRows::LoadWithLibpng(file, size, size);
            ExpectSame(r, libpng);
            EXPECT_EQ(r.error.find('\n'), std::string::npos);
            if (r.surface) readByLibpng += size == 0;
            if (r.surface) SDL_FreeSurface(r.surface);
            if (libpng.surface) SDL_FreeSurface(libpng.surface);
        }
    }
    // Not every case an error: libpng reads some of them, and then so does Load.
    EXPECT_GT(readByLibpng, 0);
    EXPECT_LT(readByLibpng, int(std::size(cases)));
    WriteFile(dir.path() + "/good.png", good);
    ExpectDirectAsLibpng(dir.path() + "/good.png");
}

}  // namespace

// Screenshots are written with the same library: what is written reads back pixel for pixel,
// alpha included; a file that cannot be written says why and leaves nothing behind.
TEST_F(PngRowsTest, SavedPicturesReadBackExactlyAndAFailedSaveLeavesNoFile) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                (uint32_t(x * 7) << 24) | (uint32_t(x * 5) << 16) | (uint32_t(y * 20) << 8) |
                uint32_t(x + y);
    const std::string file = dir.path() + "/saved.png";
    EXPECT_EQ(sdl::PngRows::Save(s, file), "");
    sdl::PngRows::Read back = sdl::PngRows::Load(file);
    ASSERT_TRUE(back.surface) << back.error;
    ASSERT_EQ(back.surface->w, s->w);
    ASSERT_EQ(back.surface->h, s->h);
    for (int y = 0; y < s->h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(back.surface->pixels) + y * back.surface->pitch,
                              static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(back.surface);

    const std::string nowhere = dir.path() + "/no/such/folder/saved.png";
    EXPECT_NE(sdl::PngRows::Save(s, nowhere), "");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_NE(sdl::PngRows::Save(other, file + ".2"), "");
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
    SDL_FreeSurface(other);
    SDL_FreeSurface(s);
}
