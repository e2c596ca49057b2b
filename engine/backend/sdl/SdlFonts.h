#pragma once
// The fonts texts are drawn with, found through fontconfig: DejaVu Sans for Latin and Cyrillic,
// Nanum Gothic for Hangul, bold Hangul from Nanum Barun Gothic Bold (each face falls back to
// emboldening its regular one when its bold is not installed). One TTF_Font per face,
// resized on demand. A face that is not installed logs ONE error naming the Debian package to
// install, and the runs it would draw are left out; without SDL_ttf or fontconfig themselves
// (loaded at run time: TextLibrary.h) one error names theirs and no text is drawn.
//
// Does not: lay out or cache rendered text (SdlText does). Main thread only.

#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine::sdl {

struct TextApi;

class SdlFonts {
public:
    enum class Face { Latin, Hangul };

    // The process's font set (initialises SDL_ttf on first use).
    static SdlFonts& Get();
    // Starts finding the font files and opening them on a worker thread (fontconfig's own
    // start-up is the slow part), so the first text drawn waits for neither. Optional; call
    // once, early, before any other use of SDL_ttf (Get waits for the worker).
    static void WarmUp();
    ~SdlFonts();

    // The face's font at pixelSize (bold when asked and installed, else emboldened), or nullptr
    // when the face is not installed.
    TTF_Font* Font(Face face, int pixelSize, bool bold);
    // The face that draws code point cp (Hangul syllables, jamo and CJK symbols: Hangul).
    static Face FaceFor(char32_t cp);
    // The font file of a face ("" when it is not installed).
    std::string File(Face face, bool bold);
    // SDL_ttf's functions, for what is drawn with the fonts Font gives (nullptr when SDL_ttf
    // could not load: Font then gives none).
    const TextApi* text() const { return _text; }

private:
    struct Slot {
        bool looked = false;
        std::string file;
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    SdlFonts();
    Slot& SlotFor(Face face, bool bold);
    void Lookup(Face face, bool bold, Slot& slot);

    Slot _slots[2][2];  // [face][bold]
    bool _reported[2] = {false, false};
    const TextApi* _text = nullptr;  // SDL_ttf and fontconfig (TextLibrary), when they load
    bool _ttfReady = false;
};

}  // namespace engine::sdl
