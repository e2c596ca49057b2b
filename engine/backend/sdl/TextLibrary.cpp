/*
 * Loads the SDL_ttf and fontconfig functions into one static table that the accessors hand out.
 * TextLibrary goes through gText, which is built on Load; Load fills the table and leaves the
 * reason for a failure in gError.
 */
#include "engine/backend/sdl/TextLibrary.h"

#include "engine/core/RuntimeLibrary.h"

namespace engine::sdl {
namespace {

std::string gError;

const TextApi* Load() {
    // Static, so the pointer handed out stays valid after Load returns.
    static TextApi api;
    return LoadTextLibrary(kTtfLibrary, kFontconfigLibrary, api, gError) ? &api : nullptr;
}

LibraryLoad<TextApi> gText(Load);

}  // namespace

bool LoadTextLibrary(const char* ttfFile, const char* fontconfigFile, TextApi& api,
                     std::string& why) {
    why.clear();
    void* ttf = OpenLibrary(ttfFile, why);
    if (!ttf) return false;
    void* fc = OpenLibrary(fontconfigFile, why);
    if (!fc) return false;
    const auto FromTtf = FunctionsOf(ttf, "SDL_ttf", why);
    const auto FromFc = FunctionsOf(fc, "fontconfig", why);
    // Joined with & rather than &&, so every name is looked up even after one is missing. On false
    // the table may be only partly filled and must not be used.
    return FromTtf("TTF_WasInit", api.ttf_WasInit) & FromTtf("TTF_Init", api.ttf_Init) &
           FromTtf("TTF_OpenFont", api.ttf_OpenFont) & FromTtf("TTF_CloseFont", api.ttf_CloseFont) &
           FromTtf("TTF_SetFontHinting", api.ttf_SetFontHinting) &
           FromTtf("TTF_SetFontSize", api.ttf_SetFontSize) &
           FromTtf("TTF_SetFontStyle", api.ttf_SetFontStyle) &
           FromTtf("TTF_FontAscent", api.ttf_FontAscent) &
           FromTtf("TTF_FontLineSkip", api.ttf_FontLineSkip) &
           FromTtf("TTF_RenderUTF8_Blended", api.ttf_RenderUTF8_Blended) &
           FromTtf("TTF_SizeUTF8", api.ttf_SizeUTF8) & FromFc("FcInit", api.fc_Init) &
           FromFc("FcNameParse", api.fc_NameParse) &
           FromFc("FcPatternAddInteger", api.fc_PatternAddInteger) &
           FromFc("FcConfigSubstitute", api.fc_ConfigSubstitute) &
           FromFc("FcDefaultSubstitute", api.fc_DefaultSubstitute) &
           FromFc("FcFontMatch", api.fc_FontMatch) &
           FromFc("FcPatternDestroy", api.fc_PatternDestroy) &
           FromFc("FcPatternGetString", api.fc_PatternGetString) &
           FromFc("FcPatternGetCharSet", api.fc_PatternGetCharSet) &
           FromFc("FcCharSetHasChar", api.fc_CharSetHasChar) &
           FromFc("FcPatternGetInteger", api.fc_PatternGetInteger);
}

const TextApi* TextLibrary() {
    return gText.Get();
}

const std::string& TextLibraryError() {
    // Makes sure the load has been tried before gError is read; otherwise an early caller would
    // see an empty reason.
    TextLibrary();
    return gError;
}

}  // namespace engine::sdl
