#pragma once
// Text items of the draw list, drawn with SDL2_ttf. A text is laid out into lines (explicit
// line breaks, then word wrap to its box when it wraps), split into runs by script so Hangul
// comes from the Hangul face and everything else from the Latin one, rendered white once and
// cached as a texture by (text, size, bold, wrap width, alignment). Colour and alpha are
// applied when drawing, so a text that only fades or changes colour is not rendered again.
//
// Does not: shape complex scripts, hyphenate, or clip to its box (long words overflow).

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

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

    // Splits UTF-8 into code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(const std::string& text);
    static std::string EncodeUtf8(const std::u32string& text);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (empty or no font)
        int width = 0, height = 0;
        uint64_t lastUse = 0;
    };
    Entry& Lookup(const DrawItem& item, int pixelSize, int wrapWidth);
    SDL_Surface* Render(const std::u32string& text, int pixelSize, bool bold, int wrapWidth,
                        int alignH);
    void Evict();

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry> _cache;
    uint64_t _clock = 0;
};

}  // namespace engine::sdl
