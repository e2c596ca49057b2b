#pragma once
// Draws a frame's draw list on an SDL_Renderer (a window's or an offscreen surface's):
// pictures from PNG (PngRows, one texture per file), tint and alpha, rotation about the
// item's centre, flips, solid rectangles for items without a picture, fill amounts
// (Horizontal and Vertical by clipping the picture, Radial360 as a triangle fan over the
// covered part of the rectangle) and texts (SdlText). Items are drawn in list order.
//
// Speed, so that a redraw is plain copies:
//   - a picture drawn unrotated at a size other than its own gets a copy scaled once to that
//     size (made again when the window's size changes), except one drawn larger on an
//     accelerated renderer, which stretches its original as it draws at no extra cost and so
//     holds the picture's own pixels, not the larger copy's; a large picture then gives up its
//     original (decoded again should it be drawn at another size, turned or cut radially);
//     a picture whose size changes from one draw to the next (a scale animation) is scaled
//     without blending into a scratch texture each frame and copied from there;
//   - an opaque picture is copied without blending (in software from a texture without
//     alpha, row by row), an opaque solid is a plain fill, and what lies under an opaque
//     picture or solid that covers the whole output is not drawn at all;
//   - in software a large translucent solid is blended from a strip of its colour (Veil),
//     several times faster than SDL blends a filled rectangle;
//   - a black translucent solid over the whole output (the light's sheet, a window's veil)
//     is folded into the tints of what changes under it (Lift): an accelerated renderer tints
//     everything under it instead of blending it, and software keeps it composed;
//   - the items under the first one that changed since the previous frame are kept composed
//     in one window-sized texture, so a frame where only the top changes (a fade's veil over
//     a still view, a dragged piece, a blinking label) copies it and draws only what is above;
//   - pictures decoded ahead of need (PictureDecoder) are taken from there, large ones
//     already scaled to the size they are drawn at, which the renderer tells the decoder;
//     Ready says whether a frame can be drawn without waiting for the decoder's workers or
//     scaling a large picture here (it asks the workers for that instead), and makes at
//     most kMadePerFrameBytes of textures a frame (a frame that made that much is drawn the
//     next frame);
//   - a large picture of the world the output shows only in part (a background taller or
//     wider than the window) is made by the workers in that part and kCutMargin pixels around
//     it (interface pictures larger than the window, such as comic pages, scroll): about a
//     fifth of a background's pixels at 1280x720 and a third at 2340x1080 are never made or
//     held. Drawn somewhere its part does not cover (it moved), it is made whole, once, and
//     stays whole;
//   - a picture drawn a fraction of a pixel away keeps its copy (its rounded size holds);
//   - pictures not in the current frame's list (a view just left, a page turned) stay while
//     they hold no more than the idle budget and are freed past it, oldest first, before the
//     frame's new pictures are made or, when the frame waits for the decoder's workers, as
//     it starts to wait.
//
// Bad input: a picture that cannot be decoded, or that is larger than Resources allows, logs
// one line naming its file and is left out.
// Does not: create the renderer, present, or decide when to draw.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"

namespace engine {
struct Sprite;
}

namespace engine::sdl {

class SdlRenderer {
public:
    // Draws on renderer (not owned; it must outlive this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to background and draws every item in order (does not present).
    void Draw(const std::vector<DrawItem>& items, Color background);
    // Draws one item.
    void DrawItemNow(const DrawItem& item);
    // Writes what the renderer's target holds now as a PNG. False (and a log line) on failure.
    bool SavePng(const std::string& file);
    // The texture of a picture file at its own size, loaded on first use; nullptr when it
    // cannot be decoded.
    SDL_Texture* Texture(const std::string& file);
    // Decodes the pictures items use that are not loaded yet, several files at once on worker
    // threads (a new view's backgrounds), then makes their textures. Draw calls it.
    void Prefetch(std::span<const DrawItem> items);
    // Whether every picture items use can be drawn without waiting for the decoder's workers
    // or scaling a large picture here: one that would be is asked of the workers at the size
    // it is drawn at (false until they have made it).
    bool Ready(const std::vector<DrawItem>& items);
    // Frees every texture (pictures and texts).
    void Clear();
    // Another view is drawn next with items: the pictures none of them uses are idle from now
    // and freed, oldest first, while the idle ones take more than the budget (so a view just
    // left keeps its pictures while they fit, and going back to it makes no textures); a
    // freed picture loads again on its next use.
    void LeaveView(const std::vector<DrawItem>& items);

    SDL_Renderer* renderer() const { return _renderer; }
    // Number of picture files held (undecodable ones included).
    size_t textureCount() const { return _textures.size(); }
    // Bytes of pixels the held pictures and their scaled copies take.
    size_t pictureBytes() const { return _bytes; }
    // Frees pictures not in the current frame's list, oldest first, while those take more
    // than this many bytes. Default: one output's worth of pixels (at least kMinIdleBytes).
    void SetPictureBudget(size_t bytes) {
        _budget = bytes;
        _budgetSet = true;
    }
    size_t idleBudget() const;
    // (Less than a background cut to the output at 1280x720, which a view just left does not
    // keep, as at every other size.)
    static constexpr size_t kMinIdleBytes = size_t(2) << 20;
    // Textures Ready makes in one frame (one large picture past it is still made).
    static constexpr size_t kMadePerFrameBytes = size_t(8) << 20;

private:
    struct Picture {
        SDL_Texture* texture = nullptr;  // at the file's size; nullptr: undecodable or dropped
        bool dropped = false;            // given up for its scaled copy (decoded again if need be)
        bool keepOriginal = false;       // it was needed again after being given up
        int width = 0, height = 0;
        bool opaque = false;            // no pixel lets the background through
        SDL_Texture* scaled = nullptr;  // the copy at the size it was last drawn plainly
        int scaledWidth = 0, scaledHeight = 0;
        // The part of that copy scaled holds (made by the decoder's workers for a picture larger
        // than the output: what the output shows of it); whole: all of it.
        PngRows::Part cut;
        // Moved since its copy was cut (a page that scrolls): made whole from then on.
        bool moves = false;
        int askedWidth = 0, askedHeight = 0;  // the size it was last drawn at
        long long lastFrame = 0;              // frame it was last drawn in (0: never)
        long long usedFrame = 0;              // frame whose list it was last in
        // The drawn size (and part) last told to the decoder, and the output it was drawn in.
        PictureDecoder::Size noted, notedOutput;
        bool remaking = false;  // the workers make it at the size it is drawn at (Ready)
        bool remade = false;    // made by them for the size it was drawn at then
    };
    Picture* Find(const std::string& file);
    void TakeRemade();
    static bool Large(int width, int height, const PictureDecoder::Decoded& decoded);
    bool Stretched(const Picture& p, int width, int height) const;
    static bool PlainSize(const DrawItem& item, int& width, int& height);
    static void KeepSize(const Picture& picture, const DrawItem& item, int& width, int& height);
    // The same for a picture made at madeWidth x madeHeight.
    static void KeepSize(int madeWidth, int madeHeight, const DrawItem& item, int& width,
                         int& height);
    // Tells the decoder, once per size, the size (and part) a picture is drawn at in an output
    // of outputWidth x outputHeight; the other form, in this frame's output.
    void Note(const std::string& file, Picture& picture, PictureDecoder::Size drawn,
              int outputWidth, int outputHeight);
    void Note(const std::string& file, Picture& picture, int width, int height,
              PngRows::Part part = {}) {
        Note(file, picture, {width, height, part}, _outputWidth, _outputHeight);
    }
    // The part of a width x height copy of item that an output of outputWidth x outputHeight
    // shows (in the copy's pixels, flips mirrored), margin pixels wider on each side.
    static PngRows::Part Shown(const DrawItem& item, int width, int height, int outputWidth,
                               int outputHeight, int margin = 0);
    // The size item is drawn at as the decoder is asked to make it: width x height, in part
    // (Shown, with kCutMargin) when the output shows a large picture only in part.
    static PictureDecoder::Size DrawnAt(const DrawItem& item, int width, int height,
                                        int outputWidth, int outputHeight, bool cut = true);
    // Whether a picture's scaled copy serves item drawn at width x height.
    bool Serves(const Picture& picture, const DrawItem& item, int width, int height,
                int outputWidth, int outputHeight) const;
    static size_t ScaledBytes(const Picture& picture);
    SDL_Texture* ScaledCopy(const std::string& file, Picture& picture, int width, int height,
                            PngRows::Part part);
    SDL_Texture* Original(const std::string& file, Picture& picture);
    void ScaleInto(SDL_Texture* original, SDL_Texture* target, int width, int height);
    void DrawImage(const DrawItem& item);
    SDL_Texture* MakeTexture(SDL_Surface* surface, bool opaque);
    void Keep(const std::string& file, PictureDecoder::Decoded decoded);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture);
    bool Veil(const DrawItem& item, const SDL_FRect& area);
    // Frees idle pictures past the budget, oldest first: those not in a list since before frame
    // now, or, given the list of a frame about to be drawn, those it does not use. Returns the
    // bytes freed.
    size_t Trim(long long now, std::optional<std::span<const DrawItem>> listed = std::nullopt);
    static size_t HeldBytes(const Picture& picture);
    void TellHolding();
    void FreeScaled(Picture& picture);
    size_t Hidden(const std::vector<DrawItem>& items, bool solids = true) const;
    static bool Plain(const DrawItem& item);
    bool PictureCovers(const DrawItem& item) const;
    void LetGoUnder(const std::vector<DrawItem>& items, size_t cover);
    bool SolidCovers(const DrawItem& item) const;
    // Whether drawing item (the first of a frame or of the composite) sets every pixel of the
    // output: an opaque picture, unblended, whose copy at its drawn size is made, over all of
    // it. The clear before it would never show.
    bool PaintsOutput(const DrawItem& item) const;
    bool Lift(std::span<const DrawItem> items, const std::vector<uint64_t>& hashes,
              std::vector<DrawItem>& lifted, Color& background);
    size_t SheetFrom(std::span<const DrawItem> items, size_t from) const;
    static Color Darkened(Color color, const DrawItem& sheet);
    static void LiftOver(std::span<const DrawItem> items, size_t from, size_t sheet,
                         bool keepSheet, std::vector<DrawItem>& lifted);
    size_t Compose(std::span<const DrawItem> items, const std::vector<uint64_t>& hashes,
                   Color background);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Picture> _textures;  // by file
    size_t _bytes = 0;
    size_t _told = 0;  // _bytes as the decoder was last told (TellHolding)
    size_t _budget = 0;
    bool _budgetSet = false;
    // Pictures this large keep only their scaled copy once they have one.
    static constexpr size_t kDropOriginalBytes = size_t(1) << 20;
    // A large picture the output shows in part is made in that part and this many pixels
    // around it (a picture moved by a fraction of a pixel still finds its pixels there), when
    // that keeps less than kCutAtMost of it.
    static constexpr int kCutMargin = 2;
    static constexpr double kCutAtMost = 0.95;
    long long _frame = 0;
    int _outputWidth = 0, _outputHeight = 0;
    bool _stretches = false;  // an accelerated renderer: see Stretched
    bool _resized = false;  // the output's size changed since the previous frame
    // The composed bottom of the picture: the first _composed.size() items of a frame (their
    // hashes) over the background, at the output's size.
    SDL_Texture* _composite = nullptr;
    std::vector<uint64_t> _composed;
    Color _composedBackground;
    std::vector<uint64_t> _previous;  // item hashes of the previous frame, as drawn
    std::vector<uint64_t> _listed;    // the same as the game listed them (before Lift)
    // Items [from, sheet) of the frame drawn above the sheet, tinted (Lift); sheet == SIZE_MAX:
    // none.
    struct LiftState {
        size_t from = 0, sheet = SIZE_MAX;
        uint64_t sheetHash = 0;
        int still = 0;  // frames they have not changed
    };
    static constexpr int kLiftStillFrames = 30;
    LiftState _lift;
    SDL_Texture* _scratch = nullptr;  // where a picture whose size changes is scaled each frame
    int _scratchWidth = 0, _scratchHeight = 0;
    std::set<std::string> _rescaling;  // pictures taken from the decoder and given back to scale
    SDL_Texture* _white = nullptr;  // 1x1 white, for rotated solids
    // Rows of one colour a large translucent solid is drawn with in software (Veil).
    static constexpr int kVeilRows = 64;
    static constexpr long long kVeilPixels = 256 * 256;
    SDL_Texture* _veil = nullptr;
    int _veilWidth = 0;
    Uint32 _veilColor = 0;
    SdlText _text;
};

}  // namespace engine::sdl
