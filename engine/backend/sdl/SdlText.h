#pragma once
// Text items of the draw list, drawn with SDL2_ttf. A text is laid out into lines (explicit
// line breaks, then word wrap to its box when it wraps) and fitted to its box: lines break at
// spaces only, and when a word is wider than the box or the lines are more than its height
// holds, the whole text is drawn smaller until it fits (down to half its size). The lines are
// split into runs by script so Hangul comes from the Hangul face and everything else from the
// Latin one, rendered white once and cached as a texture by (text, size, bold, box, alignment).
// Colour and alpha are applied when drawing, so a text that only fades or changes colour is
// not rendered again. Every Text of every view is fitted this way; scenes set nothing for it.
//
// Does not: shape complex scripts, hyphenate, break inside a word, or clip to its box (a word
// still too wide at half size overflows).

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RenderList.h"

namespace engine::sdl {

class SdlText {
public:
    // Texts are drawn on renderer (not owned).
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws a Kind::Text item in its box, aligned as it asks.
    void Draw(const DrawItem& item);
    // Frees every cached texture.
    void Clear();
    // Number of cached text textures.
    size_t cachedCount() const { return _cache.size(); }

    // A text laid out for its box.
    struct Block {
        int pixelSize = 0;                  // the size it is drawn at
        std::vector<std::u32string> lines;  // broken at spaces and explicit breaks only
        int width = 0;                      // the widest line, pixels
        int lineSkip = 0;                   // pixels from one baseline to the next (0: no font)
        bool fits = true;                   // false: too wide or too tall even at half size
    };
    // Lays text out for a box of boxWidth x boxHeight pixels (0: unbounded) at pixelSize, or
    // at the largest smaller size, down to half, whose lines are all within boxWidth and, when
    // there are several, within boxHeight together.
    static Block Fit(const std::string& text, int pixelSize, bool bold, int boxWidth,
                     int boxHeight);

    // Splits UTF-8 into code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(const std::string& text);
    static std::string EncodeUtf8(const std::u32string& text);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (empty or no font)
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };
    Entry& Lookup(const DrawItem& item, int pixelSize, int boxWidth, int boxHeight);
    SDL_Surface* Render(const Block& block, bool bold, int alignH);
    void Evict();

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _cache;
    uint64_t _clock = 0;
};

}  // namespace engine::sdl
