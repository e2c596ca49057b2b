#pragma once
// Draws a frame's draw list on an SDL_Renderer (a window's or an offscreen surface's):
// pictures from PNG (SDL2_image, one texture per file), tint and alpha, rotation about the
// item's centre, flips, solid rectangles for items without a picture, fill amounts
// (Horizontal and Vertical by clipping the picture, Radial360 as a triangle fan over the
// covered part of the rectangle) and texts (SdlText). Items are drawn in list order.
//
// Bad input: a picture that cannot be decoded logs one line naming its file and is left out.
// Does not: create the renderer, present, or decide when to draw.

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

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
    // The texture of a picture file, loaded on first use; nullptr when it cannot be decoded.
    SDL_Texture* Texture(const std::string& file);
    // Decodes the pictures items use that are not loaded yet, several files at once on worker
    // threads (a new view's backgrounds), then makes their textures. Draw calls it.
    void Prefetch(const std::vector<DrawItem>& items);
    // Frees every texture (pictures and texts).
    void Clear();
    // Frees the picture textures that none of items uses (a left view's backgrounds); a freed
    // picture loads again on its next use.
    void ReleaseUnused(const std::vector<DrawItem>& items);

    SDL_Renderer* renderer() const { return _renderer; }
    // Number of picture textures held.
    size_t textureCount() const { return _textures.size(); }

private:
    void DrawImage(const DrawItem& item);
    void Keep(const std::string& file, SDL_Surface* decoded, const std::string& error);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, SDL_Texture*> _textures;  // by file; nullptr: undecodable
    SDL_Texture* _white = nullptr;                            // 1x1 white, for rotated solids
    SdlText _text;
};

}  // namespace engine::sdl
