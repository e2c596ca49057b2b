// Pictures read row by row: every PNG kind gives the pixels SDL2_image gives, a smaller size is
// the area mean of the source (without the whole picture ever being made), and broken files
// give one error and no pixels.

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/PngRows.h"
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

// The whole picture is never made when a smaller size is asked for: the largest block of
// pixels allocated is the output.
size_t gLargest = 0;
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;

TEST_F(PngRowsTest, ASmallerSizeNeverHoldsTheWholePicture) {
    const std::string file = File("big");
    WritePng(file, 600, 400, kKinds[0]);
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    SDL_SetMemoryFunctions(
        [](size_t n) {
            gLargest = std::max(gLargest, n);
            return gMalloc(n);
        },
        [](size_t n, size_t size) {
            gLargest = std::max(gLargest, n * size);
            return gCalloc(n, size);
        },
        [](void* p, size_t n) {
            gLargest = std::max(gLargest, n);
            return gRealloc(p, n);
        },
        gFree);
    gLargest = 0;
    sdl::PictureDecoder::Decoded d = sdl::PictureDecoder::Decode(file, 300, 150);
    const size_t largest = gLargest;
    SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
    ASSERT_NE(d.surface, nullptr) << d.error;
    EXPECT_EQ(d.surface->w, 300);
    EXPECT_LT(largest, size_t(600) * 400 * 4 / 2);
    SDL_FreeSurface(d.surface);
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
        }
    }
    sdl::PngRows::Read missing = sdl::PngRows::Load(File("missing"));
    EXPECT_EQ(missing.surface, nullptr);
    EXPECT_FALSE(missing.error.empty());
    sdl::PngRows::Read big = sdl::PngRows::Load(File("tooLarge"));
    EXPECT_NE(big.error.find("larger than 8192"), std::string::npos) << big.error;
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
