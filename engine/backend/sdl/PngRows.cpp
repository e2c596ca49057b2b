#include "engine/backend/sdl/PngRows.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/resources/Resources.h"

namespace engine::sdl::PngRows {

AreaScaler::AreaScaler(int sourceWidth, int sourceHeight, SDL_Surface* out)
    : _sw(sourceWidth), _sh(sourceHeight), _dw(out->w), _dh(out->h), _out(out) {
    // Source pixel i covers [i * dw, (i + 1) * dw) and output pixel x [x * sw, (x + 1) * sw)
    // on one scale; with dw <= sw a source pixel touches one output pixel or two.
    _columns.resize(static_cast<size_t>(_sw));
    for (int i = 0; i < _sw; ++i) {
        const int64_t a = int64_t(i) * _dw, b = a + _dw;
        const int x = static_cast<int>(a / _sw);
        const int64_t edge = int64_t(x + 1) * _sw;
        _columns[i] = b <= edge ? Share{x, uint32_t(_dw), 0}
                                : Share{x, uint32_t(edge - a), uint32_t(b - edge)};
    }
    _row.resize(size_t(_dw) * 4);
    _now.assign(size_t(_dw) * 4, 0);
    _next.assign(size_t(_dw) * 4, 0);
}

void AreaScaler::Feed(const uint32_t* row) {
    if (_sourceY >= _sh) return;
    std::fill(_row.begin(), _row.end(), 0u);
    uint32_t* sum = _row.data();
    for (int i = 0; i < _sw; ++i) {
        const Share s = _columns[i];
        const uint32_t p = row[i];
        uint32_t* at = sum + size_t(s.x) * 4;
        for (int c = 0; c < 4; ++c) at[c] += s.first * ((p >> (8 * c)) & 0xFFu);
        if (s.second)
            for (int c = 0; c < 4; ++c) at[4 + c] += s.second * ((p >> (8 * c)) & 0xFFu);
    }
    const int64_t a = int64_t(_sourceY) * _dh, b = a + _dh, edge = int64_t(_y + 1) * _sh;
    ++_sourceY;
    const size_t n = _row.size();
    if (b < edge) {
        for (size_t k = 0; k < n; ++k) _now[k] += uint64_t(_dh) * sum[k];
        return;
    }
    const uint64_t first = uint64_t(edge - a), second = uint64_t(b - edge);
    for (size_t k = 0; k < n; ++k) {
        _now[k] += first * sum[k];
        _next[k] = second * sum[k];
    }
    Emit(_y++);
    std::swap(_now, _next);
}

void AreaScaler::Emit(int y) {
    if (y >= _dh) return;
    const uint64_t total = uint64_t(_sw) * uint64_t(_sh), half = total / 2;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_out->pixels) + y * _out->pitch);
    for (int x = 0; x < _dw; ++x) {
        const uint64_t* at = _now.data() + size_t(x) * 4;
        uint32_t p = 0;
        for (int c = 0; c < 4; ++c) p |= uint32_t((at[c] + half) / total) << (8 * c);
        out[x] = p;
    }
}

namespace {

struct State {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    int width = 0, height = 0;      // asked for
    SDL_Surface* surface = nullptr;  // the result
    SDL_Surface* whole = nullptr;    // an interlaced picture at its own size
    std::unique_ptr<AreaScaler> scaler;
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
    const bool scale = st.width > 0 && st.height > 0 && st.width <= sw && st.height <= sh &&
                       (st.width != sw || st.height != sh);
    st.surface = SDL_CreateRGBSurfaceWithFormat(0, scale ? st.width : sw, scale ? st.height : sh,
                                                32, SDL_PIXELFORMAT_ARGB8888);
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
        if (scale) st.scaler = std::make_unique<AreaScaler>(sw, sh, st.surface);
        for (int y = 0; y < sh; ++y) {
            Alpha(st, RowOf(whole, y), sw);
            if (st.scaler) st.scaler->Feed(RowOf(whole, y));
        }
        png_read_end(st.png, nullptr);
        return;
    }
    if (scale) {
        st.scaler = std::make_unique<AreaScaler>(sw, sh, st.surface);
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

}  // namespace

Read Load(const std::string& file, int width, int height) {
    Read r;
    r.error = Resources::ReadPictureSize(file, r.width, r.height);
    if (!r.error.empty()) return r;
    auto st = std::make_unique<State>();
    st->width = width;
    st->height = height;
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
