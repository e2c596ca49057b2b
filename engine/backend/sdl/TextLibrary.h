#pragma once
// The SDL_ttf and fontconfig functions the texts are drawn with, taken from the shared
// libraries at run time instead of at process start: with FreeType, HarfBuzz, GLib and the
// libraries they pull in they are about ten libraries that a start would otherwise map and
// relocate before main(). The fonts' warm-up thread loads them beside SDL's video start.
//
//   if (const engine::sdl::TextApi* text = engine::sdl::TextLibrary()) text->ttf_Init();
//
// The first call loads them on the calling thread; later ones (any thread) wait for that load.
// A machine without them gets nullptr and TextLibraryError() says why. Thread-safe.

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace engine::sdl {

struct TextApi {
    decltype(&::TTF_WasInit) ttf_WasInit;
    decltype(&::TTF_Init) ttf_Init;
    decltype(&::TTF_OpenFont) ttf_OpenFont;
    decltype(&::TTF_CloseFont) ttf_CloseFont;
    decltype(&::TTF_SetFontHinting) ttf_SetFontHinting;
    decltype(&::TTF_SetFontSize) ttf_SetFontSize;
    decltype(&::TTF_SetFontStyle) ttf_SetFontStyle;
    decltype(&::TTF_FontAscent) ttf_FontAscent;
    decltype(&::TTF_FontLineSkip) ttf_FontLineSkip;
    decltype(&::TTF_RenderUTF8_Blended) ttf_RenderUTF8_Blended;
    decltype(&::TTF_SizeUTF8) ttf_SizeUTF8;

    decltype(&::FcInit) fc_Init;
    decltype(&::FcNameParse) fc_NameParse;
    decltype(&::FcPatternAddInteger) fc_PatternAddInteger;
    decltype(&::FcConfigSubstitute) fc_ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) fc_DefaultSubstitute;
    decltype(&::FcFontMatch) fc_FontMatch;
    decltype(&::FcPatternDestroy) fc_PatternDestroy;
    decltype(&::FcPatternGetString) fc_PatternGetString;
    decltype(&::FcPatternGetCharSet) fc_PatternGetCharSet;
    decltype(&::FcCharSetHasChar) fc_CharSetHasChar;
    decltype(&::FcPatternGetInteger) fc_PatternGetInteger;
};

// The shared libraries loaded.
inline constexpr const char* kTtfLibrary = "libSDL2_ttf-2.0.so.0";
inline constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";

// Takes the functions from the two files into api; false with why set when either cannot be
// loaded or lacks one of them.
bool LoadTextLibrary(const char* ttfFile, const char* fontconfigFile, TextApi& api,
                     std::string& why);
// The libraries' functions, loading them now or waiting for the load under way; nullptr when
// they cannot load.
const TextApi* TextLibrary();
// Why TextLibrary() is nullptr ("" when it is not).
const std::string& TextLibraryError();

}  // namespace engine::sdl
