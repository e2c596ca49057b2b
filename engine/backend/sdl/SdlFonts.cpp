#include "engine/backend/sdl/SdlFonts.h"

#include <strings.h>

#include <cstring>
#include <future>

#include "engine/backend/sdl/TextLibrary.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

struct FaceInfo {
    const char* pattern;
    const char* boldPattern;   // the family whose bold stands beside the other face's bold
    const char* familyPrefix;  // the match must belong to this family
    const char* package;
    char32_t probe;  // a character the font must cover
};

// Indexed by the numeric value of SdlFonts::Face, so the rows must stay in the enum's order:
// Latin, then Hangul.
constexpr FaceInfo kFaces[2] = {
    {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "fonts-dejavu-core", 0x0416},  // Ж
    // Nanum Gothic's bold is a medium weight next to DejaVu Sans Bold; Nanum Barun Gothic's
    // bold matches it, so Korean labels are as heavy as English and Russian ones.
    {"NanumGothic", "NanumBarunGothic", "Nanum", "fonts-nanum", 0xAC00},  // 가
};

bool StartsWithIgnoreCase(const char* s, const char* prefix) {
    return strncasecmp(s, prefix, std::strlen(prefix)) == 0;
}

// The file fontconfig matches for the pattern, if it is really that family and covers probe.
std::string Match(const TextApi& fc, const FaceInfo& face, bool bold) {
    if (!fc.fc_Init()) return "";
    FcPattern* pattern =
        fc.fc_NameParse(reinterpret_cast<const FcChar8*>(bold ? face.boldPattern : face.pattern));
    if (!pattern) return "";
    fc.fc_PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.fc_PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    fc.fc_ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.fc_DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fc_FontMatch(nullptr, pattern, &result);
    fc.fc_PatternDestroy(pattern);
    if (!match) return "";
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    int weight = 0;
    bool familyOk = false;
    for (int i = 0; fc.fc_PatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (StartsWithIgnoreCase(reinterpret_cast<const char*>(family), face.familyPrefix))
            familyOk = true;
    bool covers = fc.fc_PatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                  fc.fc_CharSetHasChar(chars, face.probe);
    bool weightOk = fc.fc_PatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
                    (bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD);
    if (familyOk && covers && weightOk &&
        fc.fc_PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    fc.fc_PatternDestroy(match);
    return file;
}

// Files found ahead by WarmUp, [face][bold], and those files opened at kWarmSize (nullptr:
// not installed, or SDL_ttf could not open it; the slot then opens it itself and says why).
struct Found {
    std::string files[2][2];
    TTF_Font* fonts[2][2] = {};
};
// The pixel size fonts are opened at ahead (resized on first use), and every font's hinting.
constexpr int kWarmSize = 24;
constexpr int kHinting = TTF_HINTING_LIGHT;
// SDL_ttf started (or already), and a font file opened at size with the hinting every font has.
bool StartTtf(const TextApi& ttf) {
    return ttf.ttf_WasInit() || ttf.ttf_Init() == 0;
}
TTF_Font* OpenFont(const TextApi& ttf, const std::string& file, int size) {
    TTF_Font* font = ttf.ttf_OpenFont(file.c_str(), size);
    if (font) ttf.ttf_SetFontHinting(font, kHinting);
    return font;
}
std::shared_future<Found>& WarmFiles() {
    static std::shared_future<Found> f;
    return f;
}

}  // namespace

void SdlFonts::WarmUp() {
    if (WarmFiles().valid()) return;
    // The files are opened there too (FreeType reads each face's tables): nothing else
    // touches SDL_ttf until the result is taken (SdlFonts waits for it first).
    WarmFiles() = std::async(std::launch::async, [] {
                      Found found;
                      const TextApi* text = TextLibrary();  // loaded here, off the main thread
                      if (!text) return found;
                      const bool ttf = StartTtf(*text);
                      for (int face = 0; face < 2; ++face)
                          for (int bold = 0; bold < 2; ++bold) {
                              std::string& file = found.files[face][bold];
                              file = Match(*text, kFaces[face], bold != 0);
                              if (ttf && !file.empty())
                                  found.fonts[face][bold] = OpenFont(*text, file, kWarmSize);
                          }
                      return found;
                  }).share();
}

SdlFonts& SdlFonts::Get() {
    static SdlFonts fonts;
    return fonts;
}

SdlFonts::SdlFonts() {
    if (WarmFiles().valid()) WarmFiles().wait();  // it may be starting SDL_ttf itself
    _text = TextLibrary();
    if (!_text) {
        Log::Error("Text: " + TextLibraryError() +
                   " (install the Debian packages libsdl2-ttf-2.0-0 and libfontconfig1); texts "
                   "are not drawn");
        return;
    }
    _ttfReady = StartTtf(*_text);
    if (!_ttfReady) Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
}

SdlFonts::~SdlFonts() {
    if (!_text || !_text->ttf_WasInit()) return;
    for (auto& face : _slots)
        for (auto& slot : face)
            if (slot.font) _text->ttf_CloseFont(slot.font);
}

SdlFonts::Face SdlFonts::FaceFor(char32_t cp) {
    // Code points outside these ranges go to Latin: U+AC00 gives Hangul, while U+0416 falls
    // through.
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3000 && cp <= 0x303F) ||
        (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
        (cp >= 0xAC00 && cp <= 0xD7FF))
        return Face::Hangul;
    return Face::Latin;
}

void SdlFonts::Lookup(Face face, bool bold, Slot& slot) {
    slot.looked = true;
    const FaceInfo& info = kFaces[static_cast<int>(face)];
    auto& warm = WarmFiles();
    if (warm.valid()) {
        const Found& found = warm.get();
        slot.file = found.files[static_cast<int>(face)][bold ? 1 : 0];
        slot.font = found.fonts[static_cast<int>(face)][bold ? 1 : 0];
        if (slot.font) slot.size = kWarmSize;
    } else {
        slot.file = _text ? Match(*_text, info, bold) : "";
    }
    if (_text && slot.file.empty() && !bold && !_reported[static_cast<int>(face)]) {
        _reported[static_cast<int>(face)] = true;
        Log::Error(std::string("Text: font ") + info.pattern +
                   " is not installed (install the Debian package " + info.package +
                   "); texts in it are not drawn");
    }
}

SdlFonts::Slot& SdlFonts::SlotFor(Face face, bool bold) {
    Slot& slot = _slots[static_cast<int>(face)][bold ? 1 : 0];
    if (!slot.looked) Lookup(face, bold, slot);
    return slot;
}

// Gives the slot's own file, so a bold request can return "" although Font would still supply an
// emboldened regular face.
std::string SdlFonts::File(Face face, bool bold) {
    return SlotFor(face, bold).file;
}

TTF_Font* SdlFonts::Font(Face face, int pixelSize, bool bold) {
    if (!_ttfReady) return nullptr;
    Slot* slot = &SlotFor(face, bold);
    bool synthetic = false;
    if (bold && slot->file.empty()) {  // no bold face installed: embolden the regular one
        slot = &SlotFor(face, false);
        synthetic = true;
    }
    if (slot->file.empty() || slot->failed) return nullptr;
    if (!slot->font) {
        slot->font = OpenFont(*_text, slot->file, pixelSize);
        if (!slot->font) {
            slot->failed = true;
            Log::Error("Text: cannot open font file " + slot->file + ": " + TTF_GetError());
            return nullptr;
        }
        slot->size = pixelSize;
    } else if (slot->size != pixelSize) {
        _text->ttf_SetFontSize(slot->font, pixelSize);
        slot->size = pixelSize;
    }
    _text->ttf_SetFontStyle(slot->font, synthetic ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return slot->font;
}

}  // namespace engine::sdl
