#include "engine/backend/sdl/SdlRenderer.h"


#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/PngRows.h"
#include "engine/core/Log.h"
#include "engine/core/RenderList.h"
#include "engine/resources/Resources.h"

namespace engine::sdl {
namespace {

Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_RendererFlip Flip(const DrawItem& item) {
    int f = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    return static_cast<SDL_RendererFlip>(f);
}

constexpr float kTwoPi = 6.28318530718f;

// Angle of a direction measured clockwise from "up" on screen (y grows downwards).
float ScreenAngle(float x, float y) {
    float a = std::atan2(x, -y);
    return a < 0 ? a + kTwoPi : a;
}

using Decoded = PictureDecoder::Decoded;

size_t Bytes(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer), _text(renderer) {
    SDL_RendererInfo info;
    _stretches = SDL_GetRendererInfo(renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_ACCELERATED) && !(info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        _white = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (_white) SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderer::~SdlRenderer() {
    Clear();
    TellHolding();
    if (_composite) SDL_DestroyTexture(_composite);
    if (_scratch) SDL_DestroyTexture(_scratch);
    if (_veil) SDL_DestroyTexture(_veil);
    if (_white) SDL_DestroyTexture(_white);
}

void SdlRenderer::FreeScaled(Picture& p) {
    if (!p.scaled) return;
    SDL_DestroyTexture(p.scaled);
    _bytes -= ScaledBytes(p);
    p.scaled = nullptr;
    p.scaledWidth = p.scaledHeight = 0;
    p.cut = {};
}

size_t SdlRenderer::ScaledBytes(const Picture& p) {
    return p.cut.whole() ? Bytes(p.scaledWidth, p.scaledHeight) : Bytes(p.cut.width, p.cut.height);
}

void SdlRenderer::Clear() {
    for (auto& [file, p] : _textures) {
        FreeScaled(p);
        if (p.texture) SDL_DestroyTexture(p.texture);
        PictureDecoder::Get().Held(file, false);
    }
    _textures.clear();
    _bytes = 0;
    _text.Clear();
    _composed.clear();  // it may show pictures that are gone
}

void SdlRenderer::LeaveView(const std::vector<DrawItem>& items) {
    // The coming frame's pictures are in use from now; all others are idle.
    for (const DrawItem& d : items)
        if (d.sprite && !d.sprite->file.empty())
            if (auto it = _textures.find(d.sprite->file); it != _textures.end())
                it->second.usedFrame = _frame + 1;
    // Before the new view's pictures come, so that both views' are never held in full.
    const size_t freed = Trim(_frame + 1, items);
    TellHolding();
    if (freed == 0) return;
#if defined(__GLIBC__)
    // Freed pictures of a few megabytes each stay in the C library's heap (its mmap threshold
    // rises after the first large free), so the process would keep the peak of every view seen;
    // hand the free pages back to the system.
    malloc_trim(0);
#endif
}

// Tells the decoder what the textures take, when that has changed since it was last told.
void SdlRenderer::TellHolding() {
    if (_bytes == _told) return;
    PictureDecoder::Get().Holding(_told, _bytes);
    _told = _bytes;
}

size_t SdlRenderer::HeldBytes(const Picture& p) {
    return (p.texture ? Bytes(p.width, p.height) : 0) + ScaledBytes(p);
}

size_t SdlRenderer::idleBudget() const {
    return _budgetSet ? _budget : std::max(kMinIdleBytes, Bytes(_outputWidth, _outputHeight));
}

namespace {

// Rows [from, to) of a surface of its own pixels (not SDL_PREALLOC), which is freed once they
// are copied: their whole pages leave the process's memory now. The first page, which may
// hold the allocator's record of the block, and the last one are kept.
void GiveBackRows(SDL_Surface* s, int from, int to) {
#if defined(__linux__)
    if (s->flags & SDL_PREALLOC) return;
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto at = [s](int y) {
        return reinterpret_cast<uintptr_t>(s->pixels) + static_cast<uintptr_t>(y) * s->pitch;
    };
    const uintptr_t a = (at(from) + page - 1) / page * page, b = at(to) / page * page;
    if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
#else
    (void)s, (void)from, (void)to;
#endif
}

}  // namespace

// The texture of a decoded picture, which the caller frees next: its pixels are copied a band
// of rows at a time, each band's pages given back as it is copied, so that a large picture
// and its texture are never both held whole. In software an opaque one is held without its
// alpha byte: drawn unblended, it is then copied to the output (or the composite) row by row,
// where a picture with alpha is converted pixel by pixel at several times the cost.
SDL_Texture* SdlRenderer::MakeTexture(SDL_Surface* surface, bool opaque) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return SDL_CreateTextureFromSurface(_renderer, surface);
    const Uint32 format = opaque && !_stretches ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!t) return SDL_CreateTextureFromSurface(_renderer, surface);
    constexpr int kBand = 64;
    for (int y = 0; y < surface->h; y += kBand) {
        const SDL_Rect band{0, y, surface->w, std::min(kBand, surface->h - y)};
        if (SDL_UpdateTexture(t, &band, static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                              surface->pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;  // its rows are given back: not drawn, as any picture SDL refuses
        }
        GiveBackRows(surface, y, band.y + band.h);
    }
    return t;
}

void SdlRenderer::Keep(const std::string& file, Decoded d) {
    Picture p;
    p.opaque = d.opaque;
    // The decoder makes room for the texture before it is made: what it holds past its share
    // goes now rather than once the texture and the decoded picture have been held together.
    const size_t bytes = d.surface ? Bytes(d.surface->w, d.surface->h) : 0;
    _bytes += bytes;
    TellHolding();
    SDL_Texture* t = d.surface ? MakeTexture(d.surface, d.opaque) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        p.width = d.width;
        p.height = d.height;
        const PictureDecoder::Size made = d.Made();
        if (made == PictureDecoder::Size{d.width, d.height}) {
            p.texture = t;
        } else {
            // Scaled ahead to the size it is drawn at (perhaps only the part the output shows):
            // that copy alone is kept, as for a large picture scaled here.
            p.scaled = t;
            p.scaledWidth = made.width;
            p.scaledHeight = made.height;
            p.cut = made.part;
            p.dropped = true;
        }
    } else {
        _bytes -= bytes;
        Log::Error("Render: cannot decode picture " + file + ": " +
                   (d.surface ? SDL_GetError() : d.error) + "; it is not drawn");
    }
    if (d.surface) SDL_FreeSurface(d.surface);
    _textures.emplace(file, p);
    PictureDecoder::Get().Held(file, true);
    TellHolding();
}

SdlRenderer::Picture* SdlRenderer::Find(const std::string& file) {
    if (auto it = _textures.find(file); it != _textures.end()) return &it->second;
    std::optional<Decoded> ahead = PictureDecoder::Get().Take(file);
    if (!ahead) PictureDecoder::Get().Held(file, true);  // the worker need not decode it too
    Keep(file, ahead ? std::move(*ahead) : PictureDecoder::Decode(file));
    return &_textures[file];
}

SDL_Texture* SdlRenderer::Texture(const std::string& file) {
    return Original(file, *Find(file));
}

SDL_Texture* SdlRenderer::Original(const std::string& file, Picture& p) {
    if (p.texture || !p.dropped) return p.texture;
    // Given up for its scaled copy; needed again at another size, turned or cut radially.
    Decoded d = PictureDecoder::Decode(file);
    p.dropped = false;
    p.keepOriginal = true;  // once is enough: needed again, it stays from now on
    p.texture = d.surface ? MakeTexture(d.surface, p.opaque) : nullptr;
    if (d.surface) SDL_FreeSurface(d.surface);
    if (!p.texture) {
        Log::Error("Render: cannot decode picture " + file + ": " +
                   (d.error.empty() ? SDL_GetError() : d.error) + "; it is not drawn");
        return nullptr;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    _bytes += Bytes(p.width, p.height);
    return p.texture;
}

// Whether the picture drawn at width x height, not smaller than its own size, is stretched from
// its original as it is drawn (an accelerated renderer) rather than given a larger copy.
bool SdlRenderer::Stretched(const Picture& p, int width, int height) const {
    return _stretches && width >= p.width && height >= p.height;
}

// Whether a picture drawn at width x height is large enough to be scaled by the workers.
bool SdlRenderer::Large(int width, int height, const Decoded& d) {
    return Bytes(width, height) >= PictureDecoder::kScaleAheadBytes ||
           Bytes(d.width, d.height) >= PictureDecoder::kScaleAheadBytes;
}

// Pictures the workers made again at the size they are drawn at replace the copies held.
void SdlRenderer::TakeRemade() {
    std::vector<std::string> remaking;
    for (auto& [file, p] : _textures)
        if (p.remaking) remaking.push_back(file);
    for (const std::string& file : remaking) {
        std::optional<Decoded> remade = PictureDecoder::Get().TakeDone(file);
        if (!remade) continue;
        Picture& p = _textures[file];
        const long long used = p.usedFrame;
        const bool moves = p.moves;
        FreeScaled(p);
        if (p.texture) {
            SDL_DestroyTexture(p.texture);
            _bytes -= Bytes(p.width, p.height);
        }
        _textures.erase(file);
        Keep(file, std::move(*remade));
        _textures[file].usedFrame = used;
        _textures[file].remade = true;
        _textures[file].moves = moves;
    }
}

bool SdlRenderer::Ready(const std::vector<DrawItem>& items) {
    TakeRemade();
    PictureDecoder& decoder = PictureDecoder::Get();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    bool ready = true;
    size_t made = 0;
    bool letGo = false;  // what this frame does not draw was let go (LetGoUnder)
    const size_t madeBudget = kMadePerFrameBytes;
    // What lies under an opaque picture over the whole output is not drawn, so not made.
    const size_t shown = Hidden(items, false);
    // Pictures this frame does not draw (the page another one replaces) go, past the budget,
    // once: before its first texture is made, as they would after the frame, or as it starts
    // to wait for a picture the workers make (the window keeps the last frame meanwhile), so
    // that the two are never held together.
    const auto letGoIdle = [&] {
        if (!letGo) LetGoUnder(items, shown);
        letGo = true;
    };
    const auto wait = [&] {
        ready = false;
        letGoIdle();
    };
    for (size_t i = shown; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        if (!d.sprite || !d.sprite->valid || d.sprite->file.empty()) continue;
        const std::string& file = d.sprite->file;
        auto it = _textures.find(file);
        if (it == _textures.end()) {
            if (made >= madeBudget) {
                // Textures of kMadePerFrameBytes are made in one frame; the rest next.
                if (decoder.Done(file) || decoder.Pending(file)) ready = false;
                continue;
            }
            if (std::optional<Decoded> ahead = decoder.TakeDone(file)) {
                int pw = 0, ph = 0;
                const bool plain = ahead->surface && PlainSize(d, pw, ph);
                const PictureDecoder::Size size = plain ? ahead->Made() : PictureDecoder::Size{};
                if (plain) KeepSize(size.width, size.height, d, pw, ph);
                const bool there = size.width == pw && size.height == ph &&
                                   size.part.Holds(Shown(d, pw, ph, ow, oh));
                if (plain && !there && (pw != ahead->width || ph != ahead->height) &&
                    Large(pw, ph, *ahead) &&
                    !(_stretches && size == PictureDecoder::Size{ahead->width, ahead->height} &&
                      pw >= ahead->width && ph >= ahead->height) &&
                    pw <= Resources::kMaxPictureSide && ph <= Resources::kMaxPictureSide) {
                    // At another size (or part) than it is drawn at: made there on a worker.
                    const PictureDecoder::Size at = DrawnAt(d, pw, ph, ow, oh);
                    decoder.Drawn(file, {ow, oh}, {ahead->width, ahead->height}, at);
                    decoder.Rescale(file, std::move(*ahead), at);
                    _rescaling.insert(file);
                    wait();
                    continue;
                }
                if (ahead->surface) made += Bytes(ahead->surface->w, ahead->surface->h);
                // A cover also lets go of what lies under it.
                if (ahead->surface && ahead->opaque && PictureCovers(d)) {
                    LetGoUnder(items, i);
                    letGo = true;
                }
                letGoIdle();
                Keep(file, std::move(*ahead));  // and looked at below
                it = _textures.find(file);
                if (_rescaling.erase(file)) it->second.remade = true;
            } else {
                // Not wished for by any scene (set by code, another language's, left for
                // later): decoded on a worker too rather than on this thread.
                if (decoder.Pending(file) || decoder.Want(file)) wait();
                continue;
            }
        }
        Picture& p = it->second;
        int pw = 0, ph = 0;
        if (!(p.texture || p.dropped) || !PlainSize(d, pw, ph)) continue;
        KeepSize(p, d, pw, ph);
        if (Serves(p, d, pw, ph, ow, oh) || (p.texture && p.width == pw && p.height == ph))
            continue;
        if (p.texture && Stretched(p, pw, ph)) continue;
        if (p.remaking) {
            ready = false;  // until it is taken
            continue;
        }
        if (p.scaled && p.scaledWidth == pw && p.scaledHeight == ph && !p.cut.whole()) {
            // Cut for where it was and moved since: made whole, once, on a worker (the window
            // keeps the last frame meanwhile) rather than read and scaled here.
            p.moves = true;
        } else {
            // Made for a size it has left meanwhile: it is growing or shrinking, and is scaled
            // here as it goes rather than waited for again.
            if (p.remade) continue;
            const bool large = Bytes(pw, ph) >= PictureDecoder::kScaleAheadBytes ||
                               Bytes(p.width, p.height) >= PictureDecoder::kScaleAheadBytes;
            const bool changing =
                p.lastFrame >= _frame && (p.askedWidth != pw || p.askedHeight != ph);
            if (!large || changing || pw > Resources::kMaxPictureSide ||
                ph > Resources::kMaxPictureSide)
                continue;  // scaled here as it is drawn
        }
        const PictureDecoder::Size at = DrawnAt(d, pw, ph, ow, oh, !p.moves);
        Note(file, p, at, ow, oh);
        decoder.Remake(file, at);
        p.remaking = true;
        ready = false;
    }
    // A frame that made that much is not drawn too: making a texture costs about as much as
    // drawing it, so the first drawing waits for the next frame.
    if (made >= madeBudget) ready = false;
    TellHolding();
    return ready;
}

// The whole pixels an unturned picture covers (edges rounded), when it is drawn from a copy at
// that size; false for what is drawn otherwise (turned, cut radially, invisible).
bool SdlRenderer::PlainSize(const DrawItem& item, int& width, int& height) {
    const float w = item.size.x, h = item.size.y;
    if (!(w > 0 && h > 0) || item.color.a <= 0 || item.rotation != 0) return false;
    if (item.fill != DrawItem::Fill::None && item.fillAmount <= 0) return false;
    if (item.fill == DrawItem::Fill::Radial360 && item.fillAmount < 1) return false;
    const float x0 = item.center.x - w / 2, y0 = item.center.y - h / 2;
    width = static_cast<int>(std::lround(x0 + w)) - static_cast<int>(std::lround(x0));
    height = static_cast<int>(std::lround(y0 + h)) - static_cast<int>(std::lround(y0));
    return width > 0 && height > 0;
}

// A picture moved by a fraction of a pixel has its rounded edges one pixel nearer or farther
// apart: its size has not changed, so its copy at that size serves.
void SdlRenderer::KeepSize(const Picture& p, const DrawItem& item, int& width, int& height) {
    if (p.scaled) KeepSize(p.scaledWidth, p.scaledHeight, item, width, height);
}

void SdlRenderer::KeepSize(int madeWidth, int madeHeight, const DrawItem& item, int& width,
                           int& height) {
    if ((madeWidth != width || madeHeight != height) &&
        madeWidth == static_cast<int>(std::lround(item.size.x)) &&
        madeHeight == static_cast<int>(std::lround(item.size.y)) &&
        std::abs(madeWidth - width) <= 1 && std::abs(madeHeight - height) <= 1) {
        width = madeWidth;
        height = madeHeight;
    }
}

void SdlRenderer::Prefetch(std::span<const DrawItem> items) {
    TakeRemade();
    std::vector<std::string> files;
    for (const DrawItem& d : items)
        if (d.sprite && d.sprite->valid && !d.sprite->file.empty() &&
            !_textures.contains(d.sprite->file) &&
            std::find(files.begin(), files.end(), d.sprite->file) == files.end())
            files.push_back(d.sprite->file);
    // What was decoded ahead of need is taken first; the rest is decoded here.
    std::erase_if(files, [this](const std::string& file) {
        std::optional<Decoded> ahead = PictureDecoder::Get().Take(file);
        if (!ahead) return false;
        Keep(file, std::move(*ahead));
        return true;
    });
    if (files.size() < 2) return;  // one picture decodes as fast here as on a worker
    for (const std::string& file : files) PictureDecoder::Get().Held(file, true);
    // Decoding (zlib and PNG filters) is the slow part and safe on any thread; textures are
    // made on this one, in list order.
    std::vector<Decoded> decoded(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();)
            decoded[i] = PictureDecoder::Decode(files[i]);
    };
    unsigned count = std::min<unsigned>(static_cast<unsigned>(files.size()),
                                        std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    for (size_t i = 0; i < files.size(); ++i) Keep(files[i], std::move(decoded[i]));
}

// Draws original scaled to width x height at the top-left of target, replacing what is there
// (alpha included). Without blending SDL scales with its fast stretch, which a blended scaled
// draw would not.
void SdlRenderer::ScaleInto(SDL_Texture* original, SDL_Texture* target, int width, int height) {
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderGetClipRect(_renderer, &clip);
    bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);  // alpha copied as it is
    SDL_SetTextureColorMod(original, 255, 255, 255);
    SDL_SetTextureAlphaMod(original, 255);
    SDL_Rect to{0, 0, width, height};
    SDL_RenderCopy(_renderer, original, nullptr, &to);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(_renderer, previous);
    SDL_RenderSetViewport(_renderer, &viewport);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

// So that it hands over the picture at that size next time.
void SdlRenderer::Note(const std::string& file, Picture& p, PictureDecoder::Size drawn,
                       int outputWidth, int outputHeight) {
    const PictureDecoder::Size output{outputWidth, outputHeight};
    if (p.noted == drawn && p.notedOutput == output) return;
    p.noted = drawn;
    p.notedOutput = output;
    PictureDecoder::Get().Drawn(file, output, {p.width, p.height}, drawn);
}

PngRows::Part SdlRenderer::Shown(const DrawItem& item, int width, int height, int outputWidth,
                                 int outputHeight, int margin) {
    // The copy lies at the rounded top-left corner, as DrawImage puts it.
    const int px = static_cast<int>(std::lround(item.center.x - item.size.x / 2));
    const int py = static_cast<int>(std::lround(item.center.y - item.size.y / 2));
    int x0 = std::max(0, -px - margin), x1 = std::min(width, outputWidth - px + margin);
    int y0 = std::max(0, -py - margin), y1 = std::min(height, outputHeight - py + margin);
    if (x1 <= x0 || y1 <= y0) return {};  // nothing shown: only the whole copy serves
    if (item.flipX) std::tie(x0, x1) = std::pair(width - x1, width - x0);
    if (item.flipY) std::tie(y0, y1) = std::pair(height - y1, height - y0);
    return PngRows::Within({x0, y0, x1 - x0, y1 - y0}, width, height);
}

PictureDecoder::Size SdlRenderer::DrawnAt(const DrawItem& item, int width, int height,
                                          int outputWidth, int outputHeight, bool cut) {
    // Only the world's pictures, which stand still in their view: an interface picture larger
    // than the window (a comic page) is there to scroll.
    if (!cut || item.layer != DrawItem::kWorldLayer ||
        Bytes(width, height) < PictureDecoder::kScaleAheadBytes)
        return {width, height};
    const PngRows::Part part = Shown(item, width, height, outputWidth, outputHeight, kCutMargin);
    if (part.whole() || double(part.width) * part.height > kCutAtMost * width * height)
        return {width, height};
    return {width, height, part};
}

bool SdlRenderer::Serves(const Picture& p, const DrawItem& item, int width, int height,
                         int outputWidth, int outputHeight) const {
    return p.scaled && p.scaledWidth == width && p.scaledHeight == height &&
           (p.cut.whole() || p.cut.Holds(Shown(item, width, height, outputWidth, outputHeight)));
}

SDL_Texture* SdlRenderer::ScaledCopy(const std::string& file, Picture& p, int width, int height,
                                     PngRows::Part part) {
    if (p.scaled && p.scaledWidth == width && p.scaledHeight == height && p.cut.whole())
        return p.scaled;
    if (!SDL_RenderTargetSupported(_renderer) || width > Resources::kMaxPictureSide ||
        height > Resources::kMaxPictureSide)
        return nullptr;
    // A size different from the previous draw's, one frame ago, is an animation: a copy kept
    // would be used once, so the picture is scaled into the scratch texture and copied from
    // there until its size holds.
    bool changing = p.lastFrame >= _frame - 1 && !_resized &&
                    (p.askedWidth != width || p.askedHeight != height);
    bool first = p.lastFrame == 0;
    p.askedWidth = width;
    p.askedHeight = height;
    if (changing && !first) {
        Note(file, p, -1, -1);
    } else {
        Note(file, p, width, height, part);
    }
    SDL_Texture* original = Original(file, p);
    if (!original) return nullptr;
    if (changing && !first) {
        if (width > _scratchWidth || height > _scratchHeight) {
            if (_scratch) SDL_DestroyTexture(_scratch);
            _scratchWidth = std::max(width, _scratchWidth);
            _scratchHeight = std::max(height, _scratchHeight);
            _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, _scratchWidth, _scratchHeight);
            if (!_scratch) {
                _scratchWidth = _scratchHeight = 0;
                return nullptr;
            }
        }
        ScaleInto(original, _scratch, width, height);
        return _scratch;
    }
    FreeScaled(p);
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, p.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    ScaleInto(original, t, width, height);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    p.scaled = t;
    p.scaledWidth = width;
    p.scaledHeight = height;
    _bytes += Bytes(width, height);
    if (!p.keepOriginal && Bytes(p.width, p.height) >= kDropOriginalBytes) {
        // A large picture is drawn from its copy alone; the original is decoded again if needed.
        SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
        p.dropped = true;
        _bytes -= Bytes(p.width, p.height);
    }
    return t;
}

size_t SdlRenderer::Trim(long long now, std::optional<std::span<const DrawItem>> listed) {
    std::unordered_set<std::string_view> next;
    if (listed)
        for (const DrawItem& d : *listed)
            if (d.sprite && !d.sprite->file.empty()) next.insert(d.sprite->file);
    std::vector<std::pair<long long, const std::string*>> idle;
    size_t idleBytes = 0;
    for (auto& [file, p] : _textures)
        if ((p.texture || p.scaled) && (listed ? !next.contains(file) : p.usedFrame < now)) {
            idle.emplace_back(p.usedFrame, &file);
            idleBytes += HeldBytes(p);
        }
    const size_t budget = idleBudget();
    if (idleBytes <= budget) return 0;
    std::sort(idle.begin(), idle.end());
    size_t freed = 0;
    for (auto& [frame, file] : idle) {
        if (idleBytes <= budget) break;
        auto it = _textures.find(*file);
        const size_t bytes = HeldBytes(it->second);
        idleBytes -= bytes;
        freed += bytes;
        FreeScaled(it->second);
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            _bytes -= Bytes(it->second.width, it->second.height);
        }
        PictureDecoder::Get().Held(*file, false);
        _textures.erase(it);  // decoded again when drawn again
    }
    return freed;
}

void SdlRenderer::Draw(const std::vector<DrawItem>& items, Color background) {
    ++_frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _resized = w != _outputWidth || h != _outputHeight;
    _outputWidth = w;
    _outputHeight = h;
    // Pictures under an opaque picture that hides the whole output are neither made nor in use.
    Prefetch(std::span(items).subspan(Hidden(items, false)));
    // What lies under an item that hides the whole output is not drawn.
    std::span<const DrawItem> shown = std::span(items).subspan(Hidden(items));
    std::vector<uint64_t> hashes(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) hashes[i] = RenderList::HashItem(shown[i]);
    std::vector<DrawItem> lifted;
    if (Lift(shown, hashes, lifted, background)) {
        shown = lifted;
        hashes.resize(shown.size());
        for (size_t i = 0; i < shown.size(); ++i) hashes[i] = RenderList::HashItem(shown[i]);
    }
    size_t from = Compose(shown, hashes, background);
    if (from == 0 && (shown.empty() || !PaintsOutput(shown[0]))) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, To8(background.r), To8(background.g), To8(background.b),
                               255);
        SDL_RenderClear(_renderer);
    }
    for (size_t i = from; i < shown.size(); ++i) DrawItemNow(shown[i]);
    _previous = std::move(hashes);
    // Every picture of the list counts as in use, drawn or not (a button of size 0 that grows
    // in later), so the budget never frees what the next frame draws; all but those under an
    // opaque picture over the whole output (an opened door's view over the closed one), which
    // go past the budget until they show again (the cover's texture may be made only by this
    // frame's drawing). Under a solid (a fade) they stay.
    for (const DrawItem& d : std::span(items).subspan(Hidden(items, false)))
        if (d.sprite && !d.sprite->file.empty())
            if (auto it = _textures.find(d.sprite->file); it != _textures.end())
                it->second.usedFrame = _frame;
    Trim(_frame);
    TellHolding();
}

// Whether a solid covers every pixel of the output: the pixels whose centres it holds (as an
// accelerated renderer fills it) and the whole pixels SDL's software renderer makes of its
// rectangle (see Veil).
bool SdlRenderer::SolidCovers(const DrawItem& d) const {
    const float x0 = d.center.x - d.size.x / 2, y0 = d.center.y - d.size.y / 2;
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    return x <= 0 && y <= 0 && x + static_cast<int>(d.size.x) >= _outputWidth &&
           y + static_cast<int>(d.size.y) >= _outputHeight && x0 <= 0.5f && y0 <= 0.5f &&
           x0 + d.size.x >= _outputWidth - 0.5f && y0 + d.size.y >= _outputHeight - 0.5f;
}

// A black translucent solid over the whole output (the light's sheet over the world, a window's
// veil) darkens what is under it by one factor: the same picture as each item under it tinted
// by that factor and drawn over it.
//   - An accelerated renderer, which tints as it draws at no cost and draws every frame whole,
//     tints every item under the sheet and the clear colour instead of blending the sheet.
//   - In software, when items under such a sheet change from frame to frame (a sparkle, a
//     moving piece), they are drawn above it, tinted, and what is under them stays composed
//     together with the sheet; otherwise every such frame would blend the sheet over the whole
//     output again. Once lifted, items stay lifted while what is under them and the sheet
//     hold, so that the composite holds when they stop, until they have been still for
//     kLiftStillFrames (then the composite is made again with them under the sheet). Only
//     items that cover at most half the output in all are lifted (drawn every frame, they
//     must cost less than the sheet).
// Fills lifted with the list to draw (and tints background) and returns true, or returns false
// to draw items as they are.
bool SdlRenderer::Lift(std::span<const DrawItem> items, const std::vector<uint64_t>& hashes,
                       std::vector<DrawItem>& lifted, Color& background) {
    if (_stretches) {
        const size_t sheet = SheetFrom(items, 0);
        if (sheet == items.size()) return false;
        background = Darkened(background, items[sheet]);  // the sheet over the clear colour
        LiftOver(items, 0, sheet, false, lifted);
        return true;
    }
    size_t same = 0;  // leading items unchanged since the previous frame, as the game listed them
    while (same < hashes.size() && same < _listed.size() && hashes[same] == _listed[same]) ++same;
    _listed = hashes;
    const LiftState was = _lift;
    _lift = {};
    if (same == 0) return false;
    size_t from = same, sheet = items.size();
    int still = 0;  // frames the lifted items have not changed
    if (was.sheet < items.size() && was.from <= same && hashes[was.sheet] == was.sheetHash) {
        from = was.from;
        sheet = was.sheet;
        still = same > sheet ? was.still + 1 : 0;
        // Still for long enough, they go back under the sheet, into the composite.
        if (still > kLiftStillFrames) return false;
    } else {
        sheet = SheetFrom(items, same);
    }
    if (sheet == items.size() || from >= sheet) return false;  // nothing changed under a sheet
    long long area = 0;
    for (size_t i = from; i < sheet; ++i) {
        const DrawItem& d = items[i];
        const float x0 = std::max(0.0f, d.center.x - d.size.x / 2);
        const float y0 = std::max(0.0f, d.center.y - d.size.y / 2);
        const float x1 = std::min(float(_outputWidth), d.center.x + d.size.x / 2);
        const float y1 = std::min(float(_outputHeight), d.center.y + d.size.y / 2);
        if (x1 > x0 && y1 > y0) area += std::llround((x1 - x0) * (y1 - y0));
    }
    if (area * 2 > static_cast<long long>(_outputWidth) * _outputHeight) return false;
    _lift = {from, sheet, hashes[sheet], still};
    LiftOver(items, from, sheet, true, lifted);
    return true;
}

// The first black translucent solid over the whole output at or after from (items.size():
// none).
size_t SdlRenderer::SheetFrom(std::span<const DrawItem> items, size_t from) const {
    for (size_t i = from; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        if (!d.sprite && d.kind == DrawItem::Kind::Image && d.rotation == 0 &&
            d.fill == DrawItem::Fill::None && To8(d.color.r) == 0 && To8(d.color.g) == 0 &&
            To8(d.color.b) == 0 && To8(d.color.a) > 0 && To8(d.color.a) < 255 && SolidCovers(d))
            return i;
    }
    return items.size();
}

// A colour as the black sheet over it shows it.
Color SdlRenderer::Darkened(Color c, const DrawItem& sheet) {
    const float keep = 1 - To8(sheet.color.a) / 255.0f;
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

// items with [from, sheet) darkened by the sheet and drawn after it (keepSheet) or in its place.
void SdlRenderer::LiftOver(std::span<const DrawItem> items, size_t from, size_t sheet,
                           bool keepSheet, std::vector<DrawItem>& lifted) {
    const auto at = [&](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    lifted.reserve(items.size());
    lifted.insert(lifted.end(), items.begin(), at(from));
    if (keepSheet) lifted.push_back(items[sheet]);
    for (size_t i = from; i < sheet; ++i) {
        lifted.push_back(items[i]);
        lifted.back().color = Darkened(items[i].color, items[sheet]);
    }
    lifted.insert(lifted.end(), at(sheet + 1), items.end());
}

// How many items the topmost one that hides the whole output lies on: an opaque picture
// (PictureCovers) or, with solids, a solid (SolidCovers), unturned, uncut and without
// transparency, over every pixel. Drawn without blending, it replaces whatever is under it.
size_t SdlRenderer::Hidden(const std::vector<DrawItem>& items, bool solids) const {
    for (size_t i = items.size(); i-- > 0;) {
        const DrawItem& d = items[i];
        if (!d.sprite) {
            if (solids && Plain(d) && SolidCovers(d)) return i;
            continue;
        }
        if (!d.sprite->valid || d.sprite->file.empty()) continue;
        auto it = _textures.find(d.sprite->file);
        if (it != _textures.end() && it->second.opaque &&
            (it->second.texture || it->second.dropped) && PictureCovers(d))
            return i;
    }
    return 0;
}

bool SdlRenderer::Plain(const DrawItem& d) {
    return d.kind != DrawItem::Kind::Text && d.rotation == 0 && To8(d.color.a) == 255 &&
           !(d.fill != DrawItem::Fill::None && d.fillAmount < 1);
}

// Whether an opaque picture drawn as d covers every pixel of the output (one pixel to spare on
// each side for rounding).
bool SdlRenderer::PictureCovers(const DrawItem& d) const {
    const float x0 = d.center.x - d.size.x / 2, y0 = d.center.y - d.size.y / 2;
    return Plain(d) && std::lround(x0) <= -1 && std::lround(y0) <= -1 &&
           std::lround(x0 + d.size.x) >= _outputWidth + 1 &&
           std::lround(y0 + d.size.y) >= _outputHeight + 1;
}

bool SdlRenderer::PaintsOutput(const DrawItem& d) const {
    if (!d.sprite || !d.sprite->valid || d.sprite->file.empty() || !Plain(d)) return false;
    auto it = _textures.find(d.sprite->file);
    int pw = 0, ph = 0;
    if (it == _textures.end() || !it->second.opaque || !PlainSize(d, pw, ph)) return false;
    const Picture& p = it->second;
    KeepSize(p, d, pw, ph);
    // Drawn as DrawImage draws it: its copy at that size, at whole pixels, not made now (which
    // could fail) nor stretched.
    if (!Serves(p, d, pw, ph, _outputWidth, _outputHeight) &&
        !(p.texture && p.width == pw && p.height == ph))
        return false;
    const int px = static_cast<int>(std::lround(d.center.x - d.size.x / 2));
    const int py = static_cast<int>(std::lround(d.center.y - d.size.y / 2));
    return px <= 0 && py <= 0 && px + pw >= _outputWidth && py + ph >= _outputHeight;
}

// The pictures of items under items[cover], and those no item of the coming frame uses, are idle
// from now: past the budget they go (before a new texture of the frame is made, the cover's or
// a picture's that replaces another, so that the two are never held together).
void SdlRenderer::LetGoUnder(const std::vector<DrawItem>& items, size_t cover) {
    Trim(_frame + 1, std::span(items).subspan(cover));
    TellHolding();
}

// Brings the composite up to the items below the first one that changed since the previous
// frame and copies it to the output; returns how many items it shows (0: none, draw them all).
size_t SdlRenderer::Compose(std::span<const DrawItem> items, const std::vector<uint64_t>& hashes,
                            Color background) {
    size_t same = 0;  // leading items unchanged since the previous frame
    while (same < hashes.size() && same < _previous.size() && hashes[same] == _previous[same])
        ++same;
    const bool sameBackground = _composedBackground.r == background.r &&
                                _composedBackground.g == background.g &&
                                _composedBackground.b == background.b;
    size_t valid = 0;  // leading items the composite shows as they are now
    int cw = 0, ch = 0;
    if (_composite) SDL_QueryTexture(_composite, nullptr, nullptr, &cw, &ch);
    const bool fits = _composite && cw == _outputWidth && ch == _outputHeight;
    if (fits && sameBackground) {
        while (valid < _composed.size() && valid < hashes.size() &&
               _composed[valid] == hashes[valid])
            ++valid;
        if (valid < _composed.size()) valid = 0;  // it shows something that changed
    }
    // Nothing unchanged (a new view), or a picture that changes everywhere: draw directly. An
    // accelerated renderer always draws directly: it redraws a view in a few milliseconds even
    // on a software rasterizer, for which a composite (a window's worth of texture) rebuilt
    // costs more than it saves.
    if ((same == 0 && valid == 0) || _stretches || !SDL_RenderTargetSupported(_renderer)) {
        _composed.clear();
        return 0;
    }
    if (valid == 0 || valid < same) {
        // Compose again when the change moved below the composite, or extend it upwards.
        if (!fits) {
            if (_composite) SDL_DestroyTexture(_composite);
            _composite = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_TARGET, _outputWidth, _outputHeight);
            if (!_composite) {
                _composed.clear();
                return 0;
            }
            SDL_SetTextureBlendMode(_composite, SDL_BLENDMODE_NONE);
        }
        size_t start = valid;
        SDL_SetRenderTarget(_renderer, _composite);
        if (start == 0 && !PaintsOutput(items[0])) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, To8(background.r), To8(background.g),
                                   To8(background.b), 255);
            SDL_RenderClear(_renderer);
        }
        for (size_t i = start; i < same; ++i) DrawItemNow(items[i]);
        SDL_SetRenderTarget(_renderer, nullptr);
        _composed.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(same));
        _composedBackground = background;
    }
    SDL_RenderCopy(_renderer, _composite, nullptr, nullptr);
    return _composed.size();
}

void SdlRenderer::DrawItemNow(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Text) {
        _text.Draw(item);
    } else {
        DrawImage(item);
    }
}

void SdlRenderer::DrawImage(const DrawItem& item) {
    const float w = item.size.x, h = item.size.y;
    if (!(w > 0 && h > 0) || item.color.a <= 0) return;
    SDL_Texture* texture = nullptr;
    Picture* picture = nullptr;
    int tw = 1, th = 1;
    if (item.sprite) {
        if (!item.sprite->valid || item.sprite->file.empty()) return;  // Resources said why
        picture = Find(item.sprite->file);
        if (!picture->texture && !picture->dropped) return;  // undecodable: said once
        tw = picture->width;
        th = picture->height;
    }
    float f = item.fill == DrawItem::Fill::None ? 1.0f : std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (item.fill == DrawItem::Fill::Radial360 && f < 1) {
        if (picture && !(texture = Original(item.sprite->file, *picture))) return;
        DrawRadial(item, texture);
        if (picture) picture->lastFrame = _frame;
        return;
    }

    // The visible part of the rectangle, in 0..1 across it (top-left origin).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (item.fill == DrawItem::Fill::Horizontal) {  // origin 0: from the left, 1: from the right
        if (item.fillOrigin == 1) {
            u0 = 1 - f;
        } else {
            u1 = f;
        }
    } else if (item.fill ==
               DrawItem::Fill::Vertical) {  // origin 0: from the bottom, 1: from the top
        if (item.fillOrigin == 1) {
            v1 = f;
        } else {
            v0 = 1 - f;
        }
    }
    const float x0 = item.center.x - w / 2, y0 = item.center.y - h / 2;
    SDL_FRect dst{x0 + u0 * w, y0 + v0 * h, (u1 - u0) * w, (v1 - v0) * h};
    SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};

    if (!picture && item.rotation == 0) {
        if (To8(item.color.a) < 255 && Veil(item, dst)) return;
        // Without transparency a solid is a plain fill.
        SDL_SetRenderDrawBlendMode(_renderer, To8(item.color.a) == 255 ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, To8(item.color.r), To8(item.color.g), To8(item.color.b),
                               To8(item.color.a));
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    // A flipped picture shows its mirrored part in the visible rectangle.
    float su0 = item.flipX ? 1 - u1 : u0, su1 = item.flipX ? 1 - u0 : u1;
    float sv0 = item.flipY ? 1 - v1 : v0, sv1 = item.flipY ? 1 - v0 : v1;
    const Uint8 alpha = To8(item.color.a);
    if (picture && item.rotation == 0) {
        // Whole pixels: the picture's copy at the drawn size, copied without scaling.
        const int px = static_cast<int>(std::lround(x0)), py = static_cast<int>(std::lround(y0));
        int pw = static_cast<int>(std::lround(x0 + w)) - px;
        int ph = static_cast<int>(std::lround(y0 + h)) - py;
        SDL_Texture* copy = nullptr;
        bool stretched = false;
        if (pw > 0 && ph > 0) {
            const std::string& file = item.sprite->file;
            KeepSize(*picture, item, pw, ph);
            if (Serves(*picture, item, pw, ph, _outputWidth, _outputHeight)) {
                copy = picture->scaled;
            } else if (pw == tw && ph == th) {
                Note(file, *picture, pw, ph);
                copy = Original(file, *picture);
            } else if (picture->texture && _stretches) {
                // An accelerated renderer samples the original with the filter a copy at this
                // size would be made with: a copy would cost a render pass (and, on a software
                // rasterizer, the compiling of its pipeline) for the same pixels. Drawn larger,
                // it is made at its own size; smaller, a large one is made at the drawn size.
                if (Stretched(*picture, pw, ph)) {
                    Note(file, *picture, tw, th);
                } else {
                    Note(file, *picture, pw, ph,
                         DrawnAt(item, pw, ph, _outputWidth, _outputHeight, !picture->moves).part);
                }
                copy = Original(file, *picture);
                stretched = true;
            } else {
                copy = ScaledCopy(
                    file, *picture, pw, ph,
                    DrawnAt(item, pw, ph, _outputWidth, _outputHeight, !picture->moves).part);
            }
        }
        picture->lastFrame = _frame;
        if (copy) {
            auto cut = [](float a, int n) { return static_cast<int>(std::lround(a * n)); };
            const int cw = stretched ? tw : pw, ch = stretched ? th : ph;
            SDL_Rect src{cut(su0, cw), cut(sv0, ch), 0, 0};
            src.w = cut(su1, cw) - src.x;
            src.h = cut(sv1, ch) - src.y;
            SDL_Rect to{px + cut(u0, pw), py + cut(v0, ph), src.w, src.h};
            if (stretched) {
                to.w = cut(u1, pw) - cut(u0, pw);
                to.h = cut(v1, ph) - cut(v0, ph);
            } else if (copy == picture->scaled && !picture->cut.whole()) {
                // A copy of the part shown: what of src lies in it, at its place in to.
                const PngRows::Part& c = picture->cut;
                const int x0 = std::max(src.x, c.x), x1 = std::min(src.x + src.w, c.x + c.width);
                const int y0 = std::max(src.y, c.y), y1 = std::min(src.y + src.h, c.y + c.height);
                if (x1 <= x0 || y1 <= y0) return;
                to.x += item.flipX ? src.x + src.w - x1 : x0 - src.x;
                to.y += item.flipY ? src.y + src.h - y1 : y0 - src.y;
                to.w = x1 - x0;
                to.h = y1 - y0;
                src = {x0 - c.x, y0 - c.y, x1 - x0, y1 - y0};
            }
            if (src.w <= 0 || src.h <= 0) return;
            SDL_SetTextureBlendMode(
                copy, picture->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(copy, To8(item.color.r), To8(item.color.g), To8(item.color.b));
            SDL_SetTextureAlphaMod(copy, alpha);
            if (item.flipX || item.flipY) {
                SDL_RenderCopyEx(_renderer, copy, &src, &to, 0, nullptr, Flip(item));
            } else {
                SDL_RenderCopy(_renderer, copy, &src, &to);
            }
            return;
        }
    }
    if (picture) {
        picture->lastFrame = _frame;
        if (!(texture = Original(item.sprite->file, *picture))) return;
    }
    SDL_Rect src{0, 0, tw, th};
    if (texture) {
        src.x = static_cast<int>(std::lround(su0 * tw));
        src.y = static_cast<int>(std::lround(sv0 * th));
        src.w = std::max(1, static_cast<int>(std::lround(su1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(sv1 * th)) - src.y);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        texture = _white;
        if (!texture) return;
    }
    SDL_SetTextureColorMod(texture, To8(item.color.r), To8(item.color.g), To8(item.color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyExF(_renderer, texture, texture == _white ? nullptr : &src, &dst, item.rotation,
                      &pivot, Flip(item));
}

// A large translucent solid (a window's veil over the view, a fade) drawn in software as rows
// of a strip of its colour copied with the solid's alpha, which SDL blends several times faster
// than it blends a filled rectangle. The pixels covered are those the fill would cover.
bool SdlRenderer::Veil(const DrawItem& item, const SDL_FRect& area) {
    if (_stretches) return false;
    // Whole pixels as SDL's software renderer makes of a filled rectangle, cut to the target.
    int tw = 0, th = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &tw, &th);
    } else {
        SDL_GetRendererOutputSize(_renderer, &tw, &th);
    }
    const int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + std::max(static_cast<int>(area.w), 1), tw);
    const int y1 = std::min(y + std::max(static_cast<int>(area.h), 1), th);
    if (x1 <= x0 || y1 <= y0) return true;
    if (static_cast<long long>(x1 - x0) * (y1 - y0) < kVeilPixels) return false;
    const Uint32 rgb = Uint32(To8(item.color.r)) << 16 | Uint32(To8(item.color.g)) << 8 |
                       To8(item.color.b);
    if (!_veil || _veilWidth < x1 - x0) {
        if (_veil) SDL_DestroyTexture(_veil);
        _veilWidth = std::max(x1 - x0, tw);
        _veil = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                  _veilWidth, kVeilRows);
        _veilColor = ~rgb;
        if (!_veil) {
            _veilWidth = 0;
            return false;
        }
        SDL_SetTextureBlendMode(_veil, SDL_BLENDMODE_BLEND);
    }
    if (_veilColor != rgb) {
        std::vector<Uint32> row(static_cast<size_t>(_veilWidth) * kVeilRows, rgb);
        if (SDL_UpdateTexture(_veil, nullptr, row.data(), _veilWidth * 4) != 0) return false;
        _veilColor = rgb;
    }
    SDL_SetTextureAlphaMod(_veil, To8(item.color.a));
    for (int top = y0; top < y1; top += kVeilRows) {
        const int rows = std::min(kVeilRows, y1 - top);
        const SDL_Rect from{0, 0, x1 - x0, rows}, to{x0, top, x1 - x0, rows};
        SDL_RenderCopy(_renderer, _veil, &from, &to);
    }
    return true;
}

void SdlRenderer::DrawRadial(const DrawItem& item, SDL_Texture* texture) {
    const float hw = item.size.x / 2, hh = item.size.y / 2;
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Where the sweep starts (fillOrigin: 0 bottom, 1 right, 2 top, 3 left); it runs clockwise.
    static constexpr float kStart[4] = {kTwoPi / 2, kTwoPi / 4, 0, kTwoPi * 3 / 4};
    const float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
    const float sweep = f * kTwoPi;

    std::vector<float> angles{0};
    for (auto [cx, cy] : {std::pair{hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}}) {
        float rel = std::fmod(ScreenAngle(cx, cy) - start + 2 * kTwoPi, kTwoPi);
        if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(sweep);

    const float rad = item.rotation * 3.14159265f / 180, c = std::cos(rad), s = std::sin(rad);
    const SDL_Color color{To8(item.color.r), To8(item.color.g), To8(item.color.b),
                          To8(item.color.a)};
    auto vertex = [&](float lx, float ly) {
        SDL_Vertex v;
        v.position = {item.center.x + lx * c - ly * s, item.center.y + lx * s + ly * c};
        v.color = color;
        float u = (lx + hw) / item.size.x, t = (ly + hh) / item.size.y;
        v.tex_coord = {item.flipX ? 1 - u : u, item.flipY ? 1 - t : t};
        return v;
    };
    std::vector<SDL_Vertex> vertices{vertex(0, 0)};
    for (float rel : angles) {
        float a = start + rel, dx = std::sin(a), dy = -std::cos(a);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        vertices.push_back(vertex(dx * t, dy * t));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

bool SdlRenderer::SavePng(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("Screenshot: the renderer has no picture to save to " + file);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                        s->pitch) == 0;
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        // The frame is opaque whatever the last item left in the alpha channel.
        auto* px = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(px + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        why = PngRows::Save(s, file);
        ok = why.empty();
    }
    if (!ok) Log::Error("Screenshot: cannot write " + file + ": " + why);
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
