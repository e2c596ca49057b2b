#pragma once
// What a frame shows, as a flat list of draw items the backend draws in order. The engine
// collects world sprites; other modules (UI canvases) add theirs through a contributor. The
// SDL backend draws the list; it presents a frame only when the list differs from the last.
//
// Coordinates are window pixels with the origin at the top-left (raster order), so a backend
// draws them as they are. Items are sorted by (layer, order, depth farther first, sequence).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

struct DrawItem {
    enum class Kind { Image, Text };
    enum class Fill { None, Horizontal, Vertical, Radial360 };

    Kind kind = Kind::Image;
    // World sprites use layer kWorldLayer; a canvas uses kCanvasLayer + its sort order.
    int64_t layer = 0;
    int order = 0;            // sorting order inside the layer
    float depth = 0;          // world z: larger is farther, drawn first
    uint64_t sequence = 0;    // hierarchy order, last tie-break
    Vec2 center;              // pixels, top-left origin
    Vec2 size;                // pixels (negative never; flips are flags)
    float rotation = 0;       // degrees, clockwise on screen
    std::shared_ptr<Sprite> sprite;  // nullptr: a solid rectangle of color
    Color color;
    bool flipX = false, flipY = false;
    Fill fill = Fill::None;
    int fillOrigin = 0;       // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    float fillAmount = 1;
    // Text
    std::string text;
    float fontSize = 16;      // pixels
    int alignH = 1;           // 0 left, 1 centre, 2 right
    int alignV = 1;           // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    bool bold = false;

    static constexpr int64_t kWorldLayer = -(int64_t(1) << 40);
    static constexpr int64_t kCanvasLayer = 0;
};

class RenderList {
public:
    using Contributor = std::function<void(std::vector<DrawItem>&)>;
    // Adds a source of draw items (called every collect). Returns an id for removal.
    static int AddContributor(Contributor contributor);
    static void RemoveContributor(int id);
    // Collects and sorts everything the current frame shows.
    static std::vector<DrawItem> Collect();
    // A hash of the list: equal lists give equal hashes (used to skip presenting still frames).
    static uint64_t Hash(const std::vector<DrawItem>& items);
    // A hash of one item: equal items give equal hashes.
    static uint64_t HashItem(const DrawItem& item);
};

}  // namespace engine
