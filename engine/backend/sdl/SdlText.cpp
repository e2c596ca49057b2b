#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"

namespace engine::sdl {
namespace {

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

    int RunWidth(const Run& run) {
        TTF_Font* font = Font(run.face);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, SdlText::EncodeUtf8(run.text).c_str(), &w, &h) != 0)
            return 0;
        return w;
    }

    int Width(const std::u32string& text) {
        int w = 0;
        for (const Run& run : SplitRuns(text)) w += RunWidth(run);
        return w;
    }

    // Lines of text: explicit breaks, then greedy word wrap within wrapWidth (0: no wrap).
    std::vector<std::u32string> Lines(const std::u32string& text, int wrapWidth) {
        std::vector<std::u32string> lines;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos) end = text.size();
            std::u32string paragraph = text.substr(start, end - start);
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
    void Wrap(const std::u32string& paragraph, int wrapWidth, std::vector<std::u32string>& lines) {
        std::u32string current;
        size_t pos = 0;
        bool first = true;
        while (pos <= paragraph.size()) {
            size_t end = paragraph.find(U' ', pos);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(pos, end - pos);
            std::u32string candidate = first ? word : current + U" " + word;
            if (!first && !current.empty() && Width(candidate) > wrapWidth) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            first = false;
            // A word wider than the box is broken between characters.
            while (current.size() > 1 && Width(current) > wrapWidth) {
                size_t fit = 1;
                while (fit + 1 < current.size() && Width(current.substr(0, fit + 1)) <= wrapWidth)
                    ++fit;
                lines.push_back(current.substr(0, fit));
                current.erase(0, fit);
            }
            pos = end + 1;
        }
        lines.push_back(current);
    }

    int _size;
    bool _bold;
};

}  // namespace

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
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};  // shortest forms only
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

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

SDL_Surface* SdlText::Render(const std::u32string& text, int pixelSize, bool bold, int wrapWidth,
                             int alignH) {
    Layout layout(pixelSize, bold);
    std::vector<std::u32string> lines = layout.Lines(text, wrapWidth);
    int lineSkip = 0, ascent = 0;
    for (auto face : {SdlFonts::Face::Latin, SdlFonts::Face::Hangul}) {
        if (TTF_Font* f = layout.Font(face)) {
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(f));
            ascent = std::max(ascent, TTF_FontAscent(f));
        }
    }
    if (lineSkip <= 0) return nullptr;  // no font at all (already reported)
    std::vector<int> widths;
    int width = 1;
    for (auto& line : lines) {
        widths.push_back(layout.Width(line));
        width = std::max(width, widths.back());
    }
    int height = lineSkip * static_cast<int>(lines.size());
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = alignH == 0 ? 0 : alignH == 2 ? width - widths[i] : (width - widths[i]) / 2;
        int y = static_cast<int>(i) * lineSkip;
        for (const Run& run : SplitRuns(lines[i])) {
            TTF_Font* font = layout.Font(run.face);
            if (!font) continue;  // this script's font is missing: its runs are left out
            std::string utf8 = EncodeUtf8(run.text);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, y + ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, block, &dst);
            x += layout.RunWidth(run);
            SDL_FreeSurface(glyphs);
        }
    }
    return block;
}

SdlText::Entry& SdlText::Lookup(const DrawItem& item, int pixelSize, int wrapWidth) {
    std::string key = item.text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (item.bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
           std::to_string(item.alignH);
    auto it = _cache.find(key);
    if (it == _cache.end()) {
        Evict();
        Entry e;
        if (SDL_Surface* s =
                Render(DecodeUtf8(item.text), pixelSize, item.bold, wrapWidth, item.alignH)) {
            e.texture = SDL_CreateTextureFromSurface(_renderer, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        it = _cache.emplace(std::move(key), e).first;
    }
    it->second.lastUse = ++_clock;
    return it->second;
}

void SdlText::Draw(const DrawItem& item) {
    if (item.text.empty() || item.color.a <= 0) return;
    int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
    int wrapWidth = item.wrap && item.size.x >= 1 ? static_cast<int>(std::floor(item.size.x)) : 0;
    Entry& e = Lookup(item, pixelSize, wrapWidth);
    if (!e.texture) return;
    float left = item.center.x - item.size.x / 2, top = item.center.y - item.size.y / 2;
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
    SDL_SetTextureColorMod(e.texture, to8(item.color.r), to8(item.color.g), to8(item.color.b));
    SDL_SetTextureAlphaMod(e.texture, to8(item.color.a));
    SDL_FRect dst{x, y, static_cast<float>(e.width), static_cast<float>(e.height)};
    if (item.rotation == 0) {
        SDL_RenderCopyF(_renderer, e.texture, nullptr, &dst);
    } else {
        SDL_FPoint pivot{item.center.x - x, item.center.y - y};
        SDL_RenderCopyExF(_renderer, e.texture, nullptr, &dst, item.rotation, &pivot,
                          SDL_FLIP_NONE);
    }
}

}  // namespace engine::sdl
