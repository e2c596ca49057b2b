#pragma once
// Helpers of the SDL backend's tests: reading pixels back from a PNG, setting an environment
// variable for one test, and a picture made in the test so pixel checks know every colour.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/resources/Resources.h"

namespace sdl_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend std::ostream& operator<<(std::ostream& o, const Rgb& c) {
        return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb Hex(unsigned v) {
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
}

// Channels within tolerance of each other.
inline bool NearWithin(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
// Channels within 8 of each other (scaling and blending round).
inline bool Near(Rgb a, Rgb b) {
    return NearWithin(a, b, 8);
}

// A PNG read back as 32-bit pixels.
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            _s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (_s) SDL_FreeSurface(_s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return _s != nullptr; }
    int width() const { return _s ? _s->w : 0; }
    int height() const { return _s ? _s->h : 0; }
    Rgb At(int x, int y) const {
        auto px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_s->pixels) +
                                                   y * _s->pitch + x * 4);
        return Hex(px & 0xFFFFFF);
    }
    // Pixels in [x0, x1) x [y0, y1) brighter than threshold (max channel).
    int CountBright(int x0, int y0, int x1, int y1, int threshold = 128) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) {
                Rgb c = At(x, y);
                n += std::max({c.r, c.g, c.b}) > threshold ? 1 : 0;
            }
        return n;
    }

private:
    SDL_Surface* _s = nullptr;
};

// Sets (or with nullptr, removes) an environment variable until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Writes a w x h PNG of four quadrants: top-left red, top-right blue, bottom-left green,
// bottom-right white; returns the sprite for it.
inline std::shared_ptr<engine::Sprite> QuadrantSprite(const std::string& file, int w = 64,
                                                      int h = 64) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[4] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFFFFFFu};
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{(q % 2) * w / 2, (q / 2) * h / 2, w / 2, h / 2};
        SDL_FillRect(s, &r, colours[q]);
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "Quadrants";
    sprite->file = file;
    sprite->width = w;
    sprite->height = h;
    sprite->valid = true;
    return sprite;
}

}  // namespace sdl_test
