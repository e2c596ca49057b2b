#pragma once
// LayerMask: the names of the 32 object layers (GameObject::layer). The engine's own layers are
// the usual built-in ones: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI"; the others have no name. Layers label objects; nothing in the engine filters by them.

#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The layer number of a name; -1 when no layer has that name (case matters).
    static int NameToLayer(std::string_view name);
    // The name of a layer number; "" for a layer without a name or a number outside 0 .. 31.
    static std::string LayerToName(int layer);
};

}  // namespace engine
