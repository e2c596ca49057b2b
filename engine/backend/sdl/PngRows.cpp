#include "engine/backend/sdl/PngRows.h"

#include <libdeflate.h>
#include <png.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine::sdl::PngRows {

Part Within(Part part, int width, int height) {
    if (part.whole()) return {};
    const int x0 = std::max(0, part.x), y0 = std::max(0, part.y);
    const int x1 = std::min(width, part.x + part.width),
              y1 = std::min(height, part.y + part.height);
    if (x1 <= x0 || y1 <= y0 || (x0 == 0 && y0 == 0 && x1 == width && y1 == height)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Part PartOf(Part part, int width, int height) {
    part = Within(part, width, height);
    return part.whole() ? Part{0, 0, width, height} : part;
}

RowScaler::RowScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
                     SDL_Surface* out)
    : _sw(sourceWidth),
      _sh(sourceHeight),
      _dw(width),
      _dh(height),
      _part(PartOf(part, width, height)),
      _out(out) {}

AreaScaler::AreaScaler(int sourceWidth, int sourceHeight, SDL_Surface* out)
    : AreaScaler(sourceWidth, sourceHeight, out->w, out->h, {}, out) {}

AreaScaler::AreaScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
                       SDL_Surface* out)
    : RowScaler(sourceWidth, sourceHeight, width, height, part, out) {
    // Source pixel i covers [i * dw, (i + 1) * dw) and output pixel x [x * sw, (x + 1) * sw)
    // on one scale; with dw <= sw a source pixel touches one output pixel or two.
    _columns.resize(static_cast<size_t>(_sw));
    _from = _sw;
    _to = _sw;
    for (int i = 0; i < _sw; ++i) {
        const int64_t a = int64_t(i) * _dw, b = a + _dw;
        const int x = static_cast<int>(a / _sw);
        const int64_t edge = int64_t(x + 1) * _sw;
        // Summed from the output column left of the part (its second share falls in it).
        _columns[i] = b <= edge ? Share{x - _part.x + 1, uint32_t(_dw), 0}
                                : Share{x - _part.x + 1, uint32_t(edge - a), uint32_t(b - edge)};
        if (_from == _sw && x >= _part.x - 1) _from = i;
        if (_to == _sw && x >= _part.x + _part.width) _to = i;
    }
    // Output columns part.x - 1 to part.x + part.width, the first and last only summed into.
    const size_t n = (size_t(_part.width) + 2) * 4;
    _row.resize(n);
    _now.assign(n, 0);
    _next.assign(n, 0);
}

void AreaScaler::Feed(const uint32_t* row) {
    if (_sourceY >= _sh) return;
    const int64_t a = int64_t(_sourceY) * _dh, b = a + _dh, edge = int64_t(_y + 1) * _sh;
    ++_sourceY;
    if (!Needed(_y) && !Needed(_y + 1)) {
        // A row above or below the part: what it adds is never written.
        if (b >= edge) ++_y;
        return;
    }
    std::fill(_row.begin(), _row.end(), 0u);
    uint32_t* sum = _row.data();
    for (int i = _from; i < _to; ++i) {
        const Share s = _columns[i];
        const uint32_t p = row[i];
        uint32_t* at = sum + size_t(s.x) * 4;
        for (int c = 0; c < 4; ++c) at[c] += s.first * ((p >> (8 * c)) & 0xFFu);
        if (s.second)
            for (int c = 0; c < 4; ++c) at[4 + c] += s.second * ((p >> (8 * c)) & 0xFFu);
    }
    const size_t n = _row.size();
    // 32-bit weights times 32-bit sums into 64 bits: a product the compiler does two at a time.
    uint64_t* now = _now.data();
    if (b < edge) {
        const uint32_t weight = uint32_t(_dh);
        for (size_t k = 0; k < n; ++k) now[k] += uint64_t(weight) * sum[k];
        return;
    }
    const uint32_t first = uint32_t(edge - a), second = uint32_t(b - edge);
    uint64_t* next = _next.data();
    for (size_t k = 0; k < n; ++k) {
        now[k] += uint64_t(first) * sum[k];
        next[k] = uint64_t(second) * sum[k];
    }
    Emit(_y++);
    std::swap(_now, _next);
}

void AreaScaler::Emit(int y) {
    if (!Needed(y)) return;
    const uint64_t total = uint64_t(_sw) * uint64_t(_sh), half = total / 2;
    // (sum + half) / total rounded down, without dividing (a 64-bit division per channel
    // was most of the scaling's time): the quotient by the reciprocal in doubles, then
    // corrected. The numerator is below 256 * total <= 2^34 and exact as a double; the
    // product's relative error is under 2^-52, which is less than a step of 1 at quotients
    // below 256, so it is the quotient or one less, and the remainder tells which.
    const double reciprocal = 1.0 / double(total);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_out->pixels) +
                                            (y - _part.y) * _out->pitch);
    for (int x = 0; x < _part.width; ++x) {
        const uint64_t* at = _now.data() + size_t(x + 1) * 4;
        uint32_t p = 0;
        for (int c = 0; c < 4; ++c) {
            const uint64_t n = at[c] + half;
            uint64_t q = uint64_t(double(int64_t(n)) * reciprocal);
            q += n - q * total >= total;
            p |= uint32_t(q) << (8 * c);
        }
        out[x] = p;
    }
}

LinearScaler::Tap LinearScaler::TapAt(int i, int source, int made) {
    const double centre = (i + 0.5) * source / made - 0.5;
    if (centre <= 0) return {0, 0, 0};
    const int at = std::min(static_cast<int>(centre), source - 1);
    const auto weight = static_cast<uint32_t>(std::lround((centre - at) * 256));
    return {at, std::min(at + 1, source - 1), std::min(weight, 256u)};
}

LinearScaler::LinearScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
                           SDL_Surface* out)
    : RowScaler(sourceWidth, sourceHeight, width, height, part, out) {
    _columns.resize(static_cast<size_t>(_part.width));
    for (int x = 0; x < _part.width; ++x) _columns[x] = TapAt(_part.x + x, _sw, _dw);
    _previous.resize(size_t(_part.width) * 4);
    _last.resize(size_t(_part.width) * 4);
}

int LinearScaler::MadeAfter(int k, int sourceHeight, int height, int from, int count, int before) {
    int made = before;
    while (made < count && TapAt(from + made, sourceHeight, height).next <= k) ++made;
    return made;
}

void LinearScaler::Feed(const uint32_t* row) {
    if (_sourceY >= _sh) return;
    std::swap(_previous, _last);
    uint16_t* to = _last.data();
    for (int x = 0; x < _part.width; ++x) {
        const Tap t = _columns[x];
        const uint32_t l = row[t.at], r = row[t.next];
        for (int c = 0; c < 4; ++c)
            to[x * 4 + c] = static_cast<uint16_t>(((l >> (8 * c)) & 0xFFu) * (256 - t.weight) +
                                                  ((r >> (8 * c)) & 0xFFu) * t.weight);
    }
    const int k = _sourceY++;
    // The rows whose lower source row is this one (the upper one is this or the one before).
    for (; _y < _part.height; ++_y) {
        const Tap t = TapAt(_part.y + _y, _sh, _dh);
        if (t.next > k) break;
        const uint16_t* top = t.at == k ? _last.data() : _previous.data();
        const uint16_t* bottom = _last.data();
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_out->pixels) + _y * _out->pitch);
        const uint32_t keep = 256 - t.weight;
        for (int x = 0; x < _part.width; ++x) {
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                const uint32_t v = (uint32_t(top[x * 4 + c]) * keep +
                                    uint32_t(bottom[x * 4 + c]) * t.weight + 32768u) >>
                                   16;
                p |= v << (8 * c);
            }
            out[x] = p;
        }
    }
}

SDL_Surface* ScaleLinear(SDL_Surface* s, int width, int height, Part part) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || s->w <= 0 ||
        s->h <= 0 || width <= 0 || height <= 0)
        return nullptr;
    const Part kept = PartOf(part, width, height);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, kept.width, kept.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    LinearScaler scaler(s->w, s->h, width, height, part, out);
    for (int y = 0; y < s->h; ++y)
        scaler.Feed(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch));
    return out;
}

namespace {

struct State {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    int width = 0, height = 0;      // asked for
    Part part;                      // of that size (Within it)
    SDL_Surface* surface = nullptr;  // the result
    SDL_Surface* whole = nullptr;    // an interlaced picture at its own size
    std::unique_ptr<RowScaler> scaler;
    std::vector<uint32_t> row;
    std::vector<png_bytep> rows;
    uint32_t alpha = 0xFF000000u;  // the AND of every pixel's alpha
};

void OnError(png_structp png, png_const_charp message) {
    static_cast<State*>(png_get_error_ptr(png))->error = message ? message : "unreadable";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Alpha(State& st, const uint32_t* row, int n) {
    uint32_t a = st.alpha;
    for (int i = 0; i < n; ++i) a &= row[i];
    st.alpha = a & 0xFF000000u;
}

uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

enum class Resize { None, Down, Up };

// How a picture of sw x sh read at width x height is made: at its own size (also when asked
// larger on one side and smaller on the other), averaged down, or linearly up.
Resize ResizeOf(int sw, int sh, int width, int height) {
    if (width <= 0 || height <= 0 || (width == sw && height == sh)) return Resize::None;
    if (width <= sw && height <= sh) return Resize::Down;
    if (width >= sw && height >= sh) return Resize::Up;
    return Resize::None;
}

std::unique_ptr<RowScaler> ScalerFor(Resize resize, int sw, int sh, int width, int height,
                                     Part part, SDL_Surface* out) {
    if (resize == Resize::Up)
        return std::make_unique<LinearScaler>(sw, sh, width, height, part, out);
    return std::make_unique<AreaScaler>(sw, sh, width, height, part, out);
}

// Everything libpng may leave by longjmp: no object with a destructor lives in this frame.
void Body(State& st) {
    png_init_io(st.png, st.file);
    png_set_user_limits(st.png, Resources::kMaxPictureSide, Resources::kMaxPictureSide);
    png_read_info(st.png, st.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(st.png, st.info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    png_set_expand(st.png);  // palettes, grey under 8 bits, transparency as alpha
    if (depth == 16) png_set_strip_16(st.png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(st.png);
    png_set_bgr(st.png);  // B, G, R, A in memory: ARGB8888 as a 32-bit word here
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(st.png, st.info, PNG_INFO_tRNS))
        png_set_filler(st.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(st.png);
    png_read_update_info(st.png, st.info);
    if (png_get_rowbytes(st.png, st.info) != size_t(w) * 4) png_error(st.png, "unexpected row layout");
    const int sw = int(w), sh = int(h);
    const Resize resize = ResizeOf(sw, sh, st.width, st.height);
    const bool scale = resize != Resize::None;
    const Part made = scale ? PartOf(st.part, st.width, st.height) : Part{0, 0, sw, sh};
    st.surface =
        SDL_CreateRGBSurfaceWithFormat(0, made.width, made.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!st.surface) png_error(st.png, "out of memory");
    if (passes > 1) {
        // Interlaced: the passes fill the whole picture, which is then scaled.
        SDL_Surface* whole = st.surface;
        if (scale) {
            st.whole = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!st.whole) png_error(st.png, "out of memory");
            whole = st.whole;
        }
        st.rows.resize(size_t(sh));
        for (int y = 0; y < sh; ++y) st.rows[y] = reinterpret_cast<png_bytep>(RowOf(whole, y));
        png_read_image(st.png, st.rows.data());
        if (scale) st.scaler = ScalerFor(resize, sw, sh, st.width, st.height, st.part, st.surface);
        for (int y = 0; y < sh; ++y) {
            Alpha(st, RowOf(whole, y), sw);
            if (st.scaler) st.scaler->Feed(RowOf(whole, y));
        }
        png_read_end(st.png, nullptr);
        return;
    }
    if (scale) {
        st.scaler = ScalerFor(resize, sw, sh, st.width, st.height, st.part, st.surface);
        st.row.resize(size_t(sw));
    }
    for (int y = 0; y < sh; ++y) {
        uint32_t* row = scale ? st.row.data() : RowOf(st.surface, y);
        png_read_row(st.png, reinterpret_cast<png_bytep>(row), nullptr);
        Alpha(st, row, sw);
        if (scale) st.scaler->Feed(row);
    }
    png_read_end(st.png, nullptr);  // the checksums of the last data
}

bool Run(State& st) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    Body(st);
    return true;
}

// The general reader: every kind libpng reads. r holds the size from the file's header.
Read ReadWithLibpng(const std::string& file, int width, int height, Part part, Read r) {
    auto st = std::make_unique<State>();
    st->width = width;
    st->height = height;
    st->part = Within(part, width, height);
    st->file = std::fopen(file.c_str(), "rb");
    if (!st->file) {
        r.error = "cannot be opened";
        return r;
    }
    st->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, st.get(), OnError, OnWarning);
    if (st->png) st->info = png_create_info_struct(st->png);
    const bool ok = st->png && st->info && Run(*st);
    if (st->png) png_destroy_read_struct(&st->png, st->info ? &st->info : nullptr, nullptr);
    std::fclose(st->file);
    if (st->whole) SDL_FreeSurface(st->whole);
    if (!ok) {
        if (st->surface) SDL_FreeSurface(st->surface);
        r.error = st->error.empty() ? "is not a readable PNG" : "is not a readable PNG (" + st->error + ")";
        return r;
    }
    r.surface = st->surface;
    r.opaque = st->alpha == 0xFF000000u;
    return r;
}

// The direct reader of 8-bit RGB and RGBA pictures, not interlaced: the kinds the game's
// pictures are. It reads the chunks itself, inflates the whole image data at once with
// libdeflate (about twice as fast as zlib fed a row at a time through libpng) and undoes the
// row filters in place, converting each row straight to ARGB8888. It takes a file only where
// its reading is libpng's: anything it does not take, or finds broken, is left to libpng, so
// a broken file fails with libpng's words and a file libpng reads in spite of a fault (a
// wrong checksum of an ancillary chunk, data after the end of the stream) is still read as
// libpng reads it. One difference is left: libdeflate decodes the length codes 286 and 287
// and the distance codes 30 and 31, which deflate reserves and zlib refuses; no compressor
// writes them, so only a stream made by hand to contain them (its checksums made right) is
// read here where libpng would refuse it.

constexpr size_t kLargeBuffer = size_t(1) << 20;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// libpng refuses a chunk other than image data longer than its chunk allocation limit (8 MB
// by default); image data may be longer, but no file of this game has a chunk a tenth that.
constexpr uint32_t kMaxChunk = 8000000;

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The image data of a file the direct reader takes: its zlib stream, all chunks joined.
struct Compressed {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

bool ReadExactly(FILE* f, void* to, size_t n) { return std::fread(to, 1, n, f) == n; }

// Reads a chunk's data and checksum (after its 8-byte header) into data; false when the file
// ends first or the checksum is wrong.
bool ChunkBody(FILE* f, const uint8_t* header, uint8_t* data, uint32_t length) {
    uint8_t crc[4];
    if (!ReadExactly(f, data, length) || !ReadExactly(f, crc, 4)) return false;
    uint32_t sum = libdeflate_crc32(0, header + 4, 4);
    if (length) sum = libdeflate_crc32(sum, data, length);  // (a null buffer restarts the sum)
    return sum == BigEndian32(crc);
}

// The signature, the header, the image data chunks (one run of them) and the end chunk, every
// checksum right; ancillary chunks skipped. Nothing when the file is another kind or differs
// from that layout in any way.
std::optional<Compressed> ReadChunks(const std::string& file) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long fileSize = std::ftell(f.get());
    if (fileSize < 8 || std::fseek(f.get(), 0, SEEK_SET) != 0) return std::nullopt;
    uint8_t head[8];
    if (!ReadExactly(f.get(), head, 8) || std::memcmp(head, kSignature, 8) != 0) return std::nullopt;

    uint8_t ihdr[13];
    if (!ReadExactly(f.get(), head, 8) || BigEndian32(head) != 13 || std::memcmp(head + 4, "IHDR", 4) != 0 ||
        !ChunkBody(f.get(), head, ihdr, 13))
        return std::nullopt;
    Compressed c;
    const uint32_t w = BigEndian32(ihdr), h = BigEndian32(ihdr + 4);
    const uint8_t depth = ihdr[8], type = ihdr[9];
    if (w == 0 || h == 0 || w > uint32_t(Resources::kMaxPictureSide) || h > uint32_t(Resources::kMaxPictureSide) ||
        depth != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) || ihdr[10] != 0 ||
        ihdr[11] != 0 || ihdr[12] != 0)
        return std::nullopt;
    c.width = int(w);
    c.height = int(h);
    c.channels = type == PNG_COLOR_TYPE_RGB ? 3 : 4;
    // The image data is shorter than the file, and than its rows at 9 bits a byte (the worst
    // of deflate's fixed codes) plus block headers: a file with more, which no compressor
    // writes, is left to libpng.
    const size_t rows = size_t(h) * (size_t(w) * size_t(c.channels) + 1);
    const size_t capacity = std::min(size_t(fileSize), rows + rows / 8 + 1024);
    c.data.reset(new (std::nothrow) uint8_t[capacity]);
    if (!c.data) return std::nullopt;

    enum { kBefore, kInData, kAfter } at = kBefore;
    std::vector<uint8_t> skipped;
    for (;;) {
        if (!ReadExactly(f.get(), head, 8)) return std::nullopt;
        const uint32_t length = BigEndian32(head);
        const uint8_t* name = head + 4;
        if (length > kMaxChunk || !IsLetter(name[0]) || !IsLetter(name[1]) || !IsLetter(name[2]) ||
            !IsLetter(name[3]))
            return std::nullopt;
        if (std::memcmp(name, "IDAT", 4) == 0) {
            if (at == kAfter || length > capacity - c.size) return std::nullopt;
            if (!ChunkBody(f.get(), head, c.data.get() + c.size, length)) return std::nullopt;
            c.size += length;
            at = kInData;
        } else if (std::memcmp(name, "IEND", 4) == 0) {
            if (length != 0 || at == kBefore || !ChunkBody(f.get(), head, nullptr, 0)) return std::nullopt;
            return c;
        } else {
            // A critical chunk (a palette in an RGB picture included) or transparency changes
            // what libpng makes of the picture, or is an error to it.
            if (!(name[0] & 0x20) || std::memcmp(name, "tRNS", 4) == 0) return std::nullopt;
            skipped.resize(length);
            if (!ChunkBody(f.get(), head, skipped.data(), length)) return std::nullopt;
            if (at == kInData) at = kAfter;
        }
    }
}

// Inflates the zlib stream to exactly size bytes (height rows of a filter byte and the row's
// bytes) at out, which has 4 bytes more (see Unfilter).
bool Inflate(const Compressed& c, uint8_t* out, size_t size) {
    if (c.size < 2) return false;
    // zlib, under libpng, keeps only the window the stream's header names and refuses a
    // distance past it; libdeflate always allows 32 KiB. They agree when the window holds
    // the whole picture or is the largest.
    const unsigned window = c.data[0] >> 4;
    if (window < 7 && size > (size_t(1) << (window + 8))) return false;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    std::memset(out + size, 0, 4);
    size_t in = 0, made = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(d, c.data.get(), c.size, out, size, &in, &made);
    libdeflate_free_decompressor(d);
    return result == LIBDEFLATE_SUCCESS && in == c.size && made == size;
}

// Undoing the row filters. Sub, Average and Paeth depend on the pixel just undone, so a row
// is a chain of pixels; with SSE2 one pixel's channels go through it together (in 16-bit
// lanes), else a channel at a time. N bytes a pixel. Reading a pixel takes 4 bytes: a row
// and the zeros above the first are followed by at least 4 - N bytes that may be read.
#if defined(__SSE2__)

__m128i Pixel(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(w)), _mm_setzero_si128());
}

template <int N>
void Put(uint8_t* p, __m128i lanes) {
    const uint32_t w = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    std::memcpy(p, &w, N);
}

template <int N>
void UndoSub(uint8_t* row, const uint8_t*, size_t n) {
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < n; i += N) {
        a = _mm_add_epi8(a, Pixel(row + i));  // each lane's low byte, modulo 256
        Put<N>(row + i, a);
    }
}

template <int N>
void UndoAverage(uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i a = _mm_setzero_si128();
    for (size_t i = 0; i < n; i += N) {
        a = _mm_add_epi8(Pixel(row + i), _mm_srli_epi16(_mm_add_epi16(a, Pixel(prior + i)), 1));
        Put<N>(row + i, a);
    }
}

// The Paeth predictor of one pixel plus its filtered bytes x; a, b, c: left, above, above-left.
inline __m128i Paeth(__m128i a, __m128i b, __m128i c, __m128i x) {
    const __m128i zero = _mm_setzero_si128();
    // p = a + b - c; its distances to a, b and c.
    const __m128i toA = _mm_sub_epi16(b, c), toB = _mm_sub_epi16(a, c), toC = _mm_add_epi16(toA, toB);
    const __m128i pa = _mm_max_epi16(toA, _mm_sub_epi16(zero, toA));
    const __m128i pb = _mm_max_epi16(toB, _mm_sub_epi16(zero, toB));
    const __m128i pc = _mm_max_epi16(toC, _mm_sub_epi16(zero, toC));
    const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
    // a on a tie with either, then b on a tie with c.
    const __m128i isA = _mm_cmpeq_epi16(pa, least), isB = _mm_cmpeq_epi16(pb, least);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(isB, b), _mm_andnot_si128(isB, c));
    const __m128i nearest = _mm_or_si128(_mm_and_si128(isA, a), _mm_andnot_si128(isA, bOrC));
    return _mm_add_epi8(x, nearest);
}

template <int N>
void UndoPaeth(uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i a = _mm_setzero_si128(), c = a;  // left and above-left: zero before the first pixel
    for (size_t i = 0; i < n; i += N) {
        const __m128i b = Pixel(prior + i);
        a = Paeth(a, b, c, Pixel(row + i));
        Put<N>(row + i, a);
        c = b;
    }
}

// Two Paeth rows at once, the second a pixel behind the first (the pixels it depends on are
// then done, and still in registers): two independent chains, which the processor overlaps.
template <int N>
void UndoPaethPair(uint8_t* first, uint8_t* second, const uint8_t* prior, size_t n) {
    __m128i a = _mm_setzero_si128(), c = a, a2 = a, c2 = a;
    for (size_t i = 0; i < n; i += N) {
        const __m128i b = Pixel(prior + i);
        const __m128i done = Paeth(a, b, c, Pixel(first + i));
        Put<N>(first + i, done);
        c = b;
        if (i) {  // the second row's pixel above this one's left neighbour: a
            a2 = Paeth(a2, a, c2, Pixel(second + i - N));
            Put<N>(second + i - N, a2);
            c2 = a;
        }
        a = done;
    }
    a2 = Paeth(a2, a, c2, Pixel(second + n - N));
    Put<N>(second + n - N, a2);
}

#else

template <int N>
void UndoSub(uint8_t* row, const uint8_t*, size_t n) {
    for (size_t i = N; i < n; ++i) row[i] = uint8_t(row[i] + row[i - N]);
}

template <int N>
void UndoAverage(uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < N; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
    for (size_t i = N; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - N] + prior[i]) >> 1));
}

template <int N>
void UndoPaeth(uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < N; ++i) row[i] = uint8_t(row[i] + prior[i]);
    for (size_t i = N; i < n; ++i) {
        const int a = row[i - N], b = prior[i], c = prior[i - N];
        const int toA = b - c, toB = a - c;  // p - a and p - b for p = a + b - c
        const int pa = toA < 0 ? -toA : toA, pb = toB < 0 ? -toB : toB;
        const int pc = toA + toB < 0 ? -(toA + toB) : toA + toB;
        row[i] = uint8_t(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
    }
}

template <int N>
void UndoPaethPair(uint8_t* first, uint8_t* second, const uint8_t* prior, size_t n) {
    UndoPaeth<N>(first, prior, n);
    UndoPaeth<N>(second, first, n);
}

#endif

// Undoes one row's filter in place; prior is the row above, already undone (zeros above the
// first). False for a filter type that does not exist.
template <int N>
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* prior, size_t n) {
    switch (type) {
        case 0: return true;
        case 1: UndoSub<N>(row, prior, n); return true;
        case 2:
            for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
            return true;
        case 3: UndoAverage<N>(row, prior, n); return true;
        case 4: UndoPaeth<N>(row, prior, n); return true;
        default: return false;
    }
}

// One row of R, G, B (A) bytes as ARGB8888 words; returns the AND of the alphas. The bytes
// may be read up to 4 past the row's end (see Unfilter).
template <int N>
uint32_t ToArgb(const uint8_t* p, uint32_t* out, int width) {
    uint32_t alpha = 0xFF000000u;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each in a 32-bit lane as R | G << 8 | B << 16 (| A << 24).
    const __m128i low = _mm_set1_epi32(0xFF), middle = _mm_set1_epi32(N == 4 ? 0xFF00FF00 : 0xFF00);
    const __m128i opaque = _mm_set1_epi32(N == 4 ? 0 : int(0xFF000000u));
    __m128i alphas = _mm_set1_epi32(-1);
    for (; x + 4 <= width; x += 4, p += 4 * N) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (N == 3)
            v = _mm_unpacklo_epi64(_mm_unpacklo_epi32(v, _mm_srli_si128(v, 3)),
                                   _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9)));
        const __m128i argb = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(v, middle), opaque),
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16), _mm_and_si128(_mm_srli_epi32(v, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), argb);
        alphas = _mm_and_si128(alphas, argb);
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alphas);
    alpha &= lanes[0] & lanes[1] & lanes[2] & lanes[3] & 0xFF000000u;
#endif
    for (; x < width; ++x, p += N) {
        const uint32_t a = N == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u;
        out[x] = a | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        alpha &= a;
    }
    return alpha;
}

template <int N>
bool UnfilterRows(uint8_t* data, const Compressed& c, SDL_Surface* surface, RowScaler* scaler,
                  uint32_t& alpha) {
    const size_t rowBytes = size_t(c.width) * N, stride = rowBytes + 1;
    const std::vector<uint8_t> zeros(rowBytes + 4, 0);
    std::vector<uint32_t> scratch(scaler ? size_t(c.width) : 0);
    const uint8_t* prior = zeros.data();
    bool done = false;  // the row was undone with the one above
    for (int y = 0; y < c.height; ++y) {
        uint8_t* line = data + size_t(y) * stride;
        uint8_t* row = line + 1;
        if (!done) {
            uint8_t* next = y + 1 < c.height ? row + stride : nullptr;
            if (line[0] == 4 && next && next[-1] == 4) {
                UndoPaethPair<N>(row, next, prior, rowBytes);
                done = true;
            } else if (!Unfilter<N>(line[0], row, prior, rowBytes)) {
                return false;
            }
        } else {
            done = false;
        }
        uint32_t* out = scaler ? scratch.data() : RowOf(surface, y);
        alpha &= ToArgb<N>(row, out, c.width);
        if (scaler) scaler->Feed(out);
        prior = row;
    }
    return true;
}

// Rows of the picture made after source row k of height is read: the row itself, or the
// scaler's output rows that row completes (of those, the ones in rows [from, from + count)),
// the rows made after row k - 1 being before.
size_t MadeAfter(int k, int height, Resize resize, int madeHeight, int from, int count,
                 size_t before) {
    if (resize == Resize::None) return size_t(k) + 1;
    if (resize == Resize::Up)
        return size_t(LinearScaler::MadeAfter(k, height, madeHeight, from, count, int(before)));
    const int64_t made = int64_t(k + 1) * madeHeight / height;
    return size_t(std::clamp<int64_t>(made - from, 0, count));
}

// The picture read by the direct reader, or nothing when it leaves the file to libpng.
//
// One buffer holds both the inflated rows and the picture made of them, so that a background
// never takes its filtered rows and its pixels side by side (about 10 MB at once for one of
// 1530 x 1020). The rows are inflated into the buffer's end, at an offset chosen so that the
// picture's rows, written from its start as the source rows are read, never reach the line of
// the row being read (its filter undone in place needs the row above, and the next row is
// read with it when both are Paeth). The buffer then shrinks to the picture.
std::optional<Read> ReadDirect(const std::string& file, int width, int height, Part part, Read r) {
    std::optional<Compressed> c = ReadChunks(file);
    if (!c || c->width != r.width || c->height != r.height) return std::nullopt;
    const size_t stride = size_t(c->width) * size_t(c->channels) + 1;
    const size_t size = size_t(c->height) * stride;
    const Resize resize = ResizeOf(c->width, c->height, width, height);
    const bool scale = resize != Resize::None;
    part = scale ? PartOf(part, width, height) : Part{0, 0, c->width, c->height};
    const int w = part.width, h = part.height;
    const size_t pitch = size_t(w) * 4, pixels = pitch * size_t(h);
    size_t at = 0, rows = 0;
    for (int k = 0; k < c->height; ++k) {
        rows = MadeAfter(k, c->height, resize, height, part.y, h, rows);
        const size_t made = rows * pitch, line = size_t(k) * stride;
        if (made > line) at = std::max(at, made - line);
    }
    const size_t total = std::max(at + size + 4, pixels);
    // One large picture read at a time: decoding workers side by side would each hold theirs
    // (a background's: about 5 MB) on top of the pictures they have made.
    static std::mutex largeOne;
    std::unique_lock<std::mutex> one(largeOne, std::defer_lock);
    if (total >= kLargeBuffer) one.lock();
    auto* buffer = static_cast<uint8_t*>(SDL_malloc(total));
    if (!buffer) return std::nullopt;
    const bool inflated = Inflate(*c, buffer + at, size);
    c->data.reset();
    SDL_Surface* surface =
        inflated ? SDL_CreateRGBSurfaceWithFormatFrom(buffer, w, h, 32, int(pitch), SDL_PIXELFORMAT_ARGB8888)
                 : nullptr;
    if (!surface) {
        SDL_free(buffer);
        return std::nullopt;
    }
    // The surface owns its pixels from here, freed with it as SDL frees its own.
    surface->flags &= ~SDL_PREALLOC;
    std::unique_ptr<RowScaler> scaler =
        scale ? ScalerFor(resize, c->width, c->height, width, height, part, surface) : nullptr;
    uint32_t alpha = 0xFF000000u;
    RowScaler* to = scaler.get();
    const bool ok = c->channels == 3 ? UnfilterRows<3>(buffer + at, *c, surface, to, alpha)
                                     : UnfilterRows<4>(buffer + at, *c, surface, to, alpha);
    if (!ok) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // The rows' room past the picture is given back (a failed shrink leaves the block whole).
    if (total > pixels)
        if (void* smaller = SDL_realloc(buffer, pixels)) surface->pixels = smaller;
    r.surface = surface;
    r.opaque = alpha == 0xFF000000u;
    return r;
}

}  // namespace

bool MakesAt(int sw, int sh, int width, int height) {
    return ResizeOf(sw, sh, width, height) != Resize::None;
}

Read Load(const std::string& file, int width, int height, Part part) {
    Read r;
    r.error = Resources::ReadPictureSize(file, r.width, r.height);
    if (!r.error.empty()) return r;
    if (std::optional<Read> direct = ReadDirect(file, width, height, part, r)) return *direct;
    return ReadWithLibpng(file, width, height, part, r);
}

Read LoadWithLibpng(const std::string& file, int width, int height, Part part) {
    Read r;
    r.error = Resources::ReadPictureSize(file, r.width, r.height);
    if (!r.error.empty()) return r;
    return ReadWithLibpng(file, width, height, part, r);
}

std::optional<Read> LoadDirect(const std::string& file, int width, int height, Part part) {
    Read r;
    if (!Resources::ReadPictureSize(file, r.width, r.height).empty()) return std::nullopt;
    return ReadDirect(file, width, height, part, r);
}

namespace {

struct WriteState {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
};

void OnWriteError(png_structp png, png_const_charp message) {
    static_cast<WriteState*>(png_get_error_ptr(png))->error = message ? message : "cannot write";
    png_longjmp(png, 1);
}

// Everything libpng may leave by longjmp: no object with a destructor lives in this frame.
bool WriteBody(WriteState& st, SDL_Surface* s, png_bytep* rows) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_init_io(st.png, st.file);
    png_set_IHDR(st.png, st.info, png_uint_32(s->w), png_uint_32(s->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(st.png, st.info);
    png_set_bgr(st.png);  // B, G, R, A in memory: ARGB8888 as a 32-bit word here
    png_write_image(st.png, rows);
    png_write_end(st.png, nullptr);
    return true;
}

}  // namespace

std::string Save(SDL_Surface* argb, const std::string& file) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w <= 0 || argb->h <= 0)
        return "not an ARGB8888 picture";
    WriteState st;
    st.file = std::fopen(file.c_str(), "wb");
    if (!st.file) return "cannot open the file";
    st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, OnWriteError, OnWarning);
    st.info = st.png ? png_create_info_struct(st.png) : nullptr;
    std::vector<png_bytep> rows(static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) rows[y] = reinterpret_cast<png_bytep>(RowOf(argb, y));
    bool ok = st.info && WriteBody(st, argb, rows.data());
    if (st.png) png_destroy_write_struct(&st.png, st.info ? &st.info : nullptr);
    ok = std::fclose(st.file) == 0 && ok;
    if (!ok) {
        std::remove(file.c_str());
        return st.error.empty() ? "cannot write the file" : st.error;
    }
    return "";
}

}  // namespace engine::sdl::PngRows
