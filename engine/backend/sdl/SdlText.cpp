/*
 * Draws text items from cached textures. Draw turns an item's box into whole-pixel limits, then
 * Lookup returns the stored texture or, on a miss, runs Fit, Render and the upload to the
 * renderer. Fit and Render both measure through Layout, which splits each line into runs the same
 * way each time, so a line is drawn at the width it was wrapped at. Lookup stamps each entry it
 * returns from a running clock, and Evict uses those stamps to drop the older half of a full
 * cache.
 */
#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/TextLibrary.h"

namespace engine::sdl {
namespace {

// Evict runs ahead of every insert, so the cache never holds more than this many entries, those
// without a texture included.
constexpr size_t kMaxCached = 256;

struct Run {
    SdlFonts::Face face;
    std::u32string text;
};

// Spaces and ASCII punctuation belong to whichever script surrounds them.
bool IsNeutral(char32_t cp) {
    return cp < 0x80 &&
           !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
}

// Joins neighbouring code points of one face. A neutral one joins the run before it whatever its
// own face, which saves a font switch at each space: "a 가!" gives "a " and "가!". A neutral at the
// very start has no run to join and opens one with its own face. Empty text gives no runs.
std::vector<Run> SplitRuns(const std::u32string& text) {
    std::vector<Run> runs;
    for (char32_t cp : text) {
        SdlFonts::Face face = SdlFonts::FaceFor(cp);
        if (!runs.empty() && (IsNeutral(cp) || runs.back().face == face)) {
            runs.back().text.push_back(cp);
        } else {
            runs.push_back({face, std::u32string(1, cp)});
        }
    }
    return runs;
}

class Layout {
public:
    Layout(int pixelSize, bool bold) : _size(pixelSize), _bold(bold) {}

    TTF_Font* Font(SdlFonts::Face face) { return SdlFonts::Get().Font(face, _size, _bold); }
    // The functions that measure and draw with the fonts Font gives (only called with one).
    const TextApi& Ttf() const { return *SdlFonts::Get().text(); }

    // A run whose font is missing or cannot be measured counts as 0 wide, which matches Render
    // leaving out runs without a font.
    int RunWidth(const Run& run) {
        TTF_Font* font = Font(run.face);
        int w = 0, h = 0;
        if (!font || Ttf().ttf_SizeUTF8(font, SdlText::EncodeUtf8(run.text).c_str(), &w, &h) != 0)
            return 0;
        return w;
    }

    int Width(const std::u32string& text) {
        int w = 0;
        for (const Run& run : SplitRuns(text)) w += RunWidth(run);
        return w;
    }

    // The distance between baselines: the larger of the two faces' (0 without any font).
    int LineSkip() {
        int skip = 0;
        for (auto face : {SdlFonts::Face::Latin, SdlFonts::Face::Hangul})
            if (TTF_Font* f = Font(face)) skip = std::max(skip, Ttf().ttf_FontLineSkip(f));
        return skip;
    }

    // Lines of text: explicit breaks, then greedy word wrap within wrapWidth (0: no wrap).
    // Lines break at spaces only; a word wider than the box stays whole on its own line.
    std::vector<std::u32string> Lines(const std::u32string& text, int wrapWidth) {
        std::vector<std::u32string> lines;
        size_t start = 0;
        // The test is <= so that the empty piece after a final break still counts: "a\n" gives "a"
        // and "", and empty text gives one empty line.
        while (start <= text.size()) {
            size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos) end = text.size();
            std::u32string paragraph = text.substr(start, end - start);
            // Breaks written as \r\n leave the \r at the end of the paragraph; it is dropped so it
            // is neither measured nor drawn.
            if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
            if (wrapWidth <= 0) {
                lines.push_back(paragraph);
            } else {
                Wrap(paragraph, wrapWidth, lines);
            }
            start = end + 1;
        }
        return lines;
    }

private:
    // Grows a line word by word and measures the whole candidate each time, spaces included. When
    // "aa bb cc" has room for "aa bb" only, the lines are "aa bb" and "cc": the space at the break
    // disappears, while spaces inside a line are kept, doubled ones too.
    void Wrap(const std::u32string& paragraph, int wrapWidth, std::vector<std::u32string>& lines) {
        std::u32string current;
        size_t pos = 0;
        bool first = true;
        while (pos <= paragraph.size()) {
            size_t end = paragraph.find(U' ', pos);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(pos, end - pos);
            std::u32string candidate = first ? word : current + U" " + word;
            // An empty current line is never pushed here, so leading spaces do not produce a blank
            // line ahead of a word that is too wide.
            if (!first && !current.empty() && Width(candidate) > wrapWidth) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            first = false;
            pos = end + 1;
        }
        lines.push_back(current);
    }

    int _size;
    bool _bold;
};

// Whether the lines fit the box: every line within its width, and more than one line only as
// many as its height holds (a single line never shrinks for a box drawn lower than a line).
bool Fits(Layout& layout, const std::vector<std::u32string>& lines, int boxWidth, int boxHeight,
          int* widest) {
    int w = 0;
    for (const auto& line : lines) w = std::max(w, layout.Width(line));
    if (widest) *widest = w;
    if (boxWidth > 0 && w > boxWidth) return false;
    if (boxHeight > 0 && lines.size() > 1 &&
        layout.LineSkip() * static_cast<int>(lines.size()) > boxHeight)
        return false;
    return true;
}

}  // namespace

// Reads the lead byte for the number of continuation bytes, then adds six bits from each: EA B0 80
// starts as 0xA and ends as U+AC00.
std::u32string SdlText::DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = b;
        if (b >= 0xC0 && b < 0xE0) {
            extra = 1, cp = b & 0x1F;
        } else if (b >= 0xE0 && b < 0xF0) {
            extra = 2, cp = b & 0x0F;
        } else if (b >= 0xF0 && b < 0xF8) {
            extra = 3, cp = b & 0x07;
        } else if (b >= 0x80) {
            extra = -1;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes would be
        // read.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};  // shortest forms only
        // !ok has to be tested first: a stray continuation byte leaves extra at -1, which must not
        // index kMin. Overlong forms, surrogates and values past U+10FFFF are refused as well.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character inside a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8 for the code points it yields; values are not checked here, so
// surrogates or numbers past U+10FFFF must not be passed in.
std::string SdlText::EncodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

SdlText::SdlText(SDL_Renderer* renderer) : _renderer(renderer) {}

// SDL frees a renderer's textures along with it, so this object must be destroyed, or cleared,
// before its renderer.
SdlText::~SdlText() {
    Clear();
}

void SdlText::Clear() {
    for (auto& [key, e] : _cache)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _cache.clear();
}

void SdlText::Evict() {
    if (_cache.size() < kMaxCached) return;
    std::vector<uint64_t> uses;
    uses.reserve(_cache.size());
    for (auto& [key, e] : _cache) uses.push_back(e.lastUse);
    // Finds the median stamp without a full sort. Stamps are unique because each lookup advances
    // the clock, so with 256 entries exactly 128 lie below the cut and go.
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    uint64_t cut = uses[uses.size() / 2];
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (it->second.lastUse < cut) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}

SdlText::Block SdlText::Fit(const std::string& text, int pixelSize, bool bold, int boxWidth,
                            int boxHeight) {
    std::u32string codepoints = DecodeUtf8(text);
    // Half the size rounded up: 15 may shrink to 8, and 1 stays 1.
    int smallest = std::max(1, (pixelSize + 1) / 2);
    Block block;
    // Sizes are tried from large to small and the text is wrapped afresh at each, so the first fit
    // is the largest. If none fits, the block keeps the layout of the smallest size.
    for (int size = std::max(1, pixelSize); size >= smallest; --size) {
        Layout layout(size, bold);
        block.pixelSize = size;
        block.lines = layout.Lines(codepoints, boxWidth);
        block.lineSkip = layout.LineSkip();
        block.fits = Fits(layout, block.lines, boxWidth, boxHeight, &block.width);
        // Without a font no smaller size can help, so the search ends at once.
        if (block.fits || block.lineSkip <= 0) break;
    }
    return block;
}

// Composes the lines in white on a transparent surface that the caller must free. bold must be the
// value given to Fit, or the widths will not match the block's.
SDL_Surface* SdlText::Render(const Block& block, bool bold, int alignH) {
    if (block.lineSkip <= 0) return nullptr;  // no font at all (already reported)
    Layout layout(block.pixelSize, bold);
    int ascent = 0;
    for (auto face : {SdlFonts::Face::Latin, SdlFonts::Face::Hangul})
        if (TTF_Font* f = layout.Font(face))
            ascent = std::max(ascent, layout.Ttf().ttf_FontAscent(f));
    const std::vector<std::u32string>& lines = block.lines;
    std::vector<int> widths;
    // Starts at 1 because a text of empty lines measures 0, and a texture needs some width.
    int width = 1;
    for (auto& line : lines) {
        widths.push_back(layout.Width(line));
        width = std::max(width, widths.back());
    }
    int lineSkip = block.lineSkip;
    int height = lineSkip * static_cast<int>(lines.size());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = alignH == 0 ? 0 : alignH == 2 ? width - widths[i] : (width - widths[i]) / 2;
        int y = static_cast<int>(i) * lineSkip;
        for (const Run& run : SplitRuns(lines[i])) {
            TTF_Font* font = layout.Font(run.face);
            if (!font) continue;  // this script's font is missing: its runs are left out
            std::string utf8 = EncodeUtf8(run.text);
            SDL_Surface* glyphs = layout.Ttf().ttf_RenderUTF8_Blended(font, utf8.c_str(), white);
            if (!glyphs) continue;
            // Copies the glyph pixels with their alpha unchanged; blending them onto the
            // transparent surface would darken their soft edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Puts both faces on one baseline: with ascents of 20 and 16, the second face's glyphs
            // start 4 pixels lower.
            SDL_Rect dst{x, y + ascent - layout.Ttf().ttf_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            // Advances by the measured width, not glyphs->w, so the runs add up to the line width
            // used for alignment.
            x += layout.RunWidth(run);
            SDL_FreeSurface(glyphs);
        }
    }
    return surface;
}

SdlText::Entry& SdlText::Lookup(const DrawItem& item, int pixelSize, int boxWidth, int boxHeight) {
    // The separator keeps the text apart from the numbers after it: "Hi" at 24 bold in a 100x40
    // box with alignH 1 ends in "24b100x40a1".
    std::string key = item.text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (item.bold ? "b" : "r") + std::to_string(boxWidth) + "x" +
           std::to_string(boxHeight) + "a" + std::to_string(item.alignH);
    auto it = _cache.find(key);
    if (it == _cache.end()) {
        // Comes before the insert, so the new entry cannot be evicted before it gets its stamp.
        Evict();
        Entry e;
        if (SDL_Surface* s = Render(Fit(item.text, pixelSize, item.bold, boxWidth, boxHeight),
                                    item.bold, item.alignH)) {
            e.texture = SDL_CreateTextureFromSurface(_renderer, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        // A failed render is stored too, with a null texture, so it is not laid out again on every
        // draw; it is retried only after an eviction or Clear.
        it = _cache.emplace(std::move(key), e).first;
    }
    it->second.lastUse = ++_clock;
    return it->second;
}

void SdlText::Draw(const DrawItem& item) {
    if (item.text.empty() || item.color.a <= 0) return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
    // A text that wraps fits its box; one that does not is drawn on its own lines as it is.
    bool boxed = item.wrap && item.size.x >= 1;
    // Rounded down so that lines never count on a partial pixel: 100.7 gives 100. A 0 means no
    // limit to Fit.
    int boxWidth = boxed ? static_cast<int>(std::floor(item.size.x)) : 0;
    int boxHeight = boxed && item.size.y >= 1 ? static_cast<int>(std::floor(item.size.y)) : 0;
    Entry& e = Lookup(item, pixelSize, boxWidth, boxHeight);
    if (!e.texture) return;
    float left = item.center.x - item.size.x / 2, top = item.center.y - item.size.y / 2;
    // Alignment uses the item's box even when the text does not wrap. With centre 100, box width
    // 80 and a texture 50 wide, right alignment gives 60 + 80 - 50 = 90.
    float x = item.alignH == 0   ? left
              : item.alignH == 2 ? left + item.size.x - e.width
                                 : item.center.x - e.width / 2.0f;
    float y = item.alignV == 0   ? top
              : item.alignV == 2 ? top + item.size.y - e.height
                                 : item.center.y - e.height / 2.0f;
    x = std::round(x);  // glyphs stay sharp on whole pixels
    y = std::round(y);
    auto to8 = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Set on every draw because items with the same text and layout share one texture and may
    // differ in colour.
    SDL_SetTextureColorMod(e.texture, to8(item.color.r), to8(item.color.g), to8(item.color.b));
    SDL_SetTextureAlphaMod(e.texture, to8(item.color.a));
    SDL_FRect dst{x, y, static_cast<float>(e.width), static_cast<float>(e.height)};
    if (item.rotation == 0) {
        SDL_RenderCopyF(_renderer, e.texture, nullptr, &dst);
    } else {
        // Measured from the rounded corner, as SDL expects, so the text still turns about the
        // item's true centre.
        SDL_FPoint pivot{item.center.x - x, item.center.y - y};
        SDL_RenderCopyExF(_renderer, e.texture, nullptr, &dst, item.rotation, &pivot,
                          SDL_FLIP_NONE);
    }
}

}  // namespace engine::sdl
