#pragma once
// ObjectXts: operations on whole object trees. SetLayerRecursively gives an object and every
// descendant (depth first, children in order, inactive ones included) one layer.

#include <string_view>

namespace engine {
class GameObject;
}

namespace cellbreak::screen {

class ObjectXts {
public:
    // Looks the layer up by name (engine::LayerMask) and sets it on the tree; an unknown name
    // is an error line and changes nothing.
    static void SetLayerRecursively(engine::GameObject& obj, std::string_view layerName);
    // Sets layerId on obj, then on each child in order, depth first; a number outside 0 .. 31
    // is one error line and changes nothing.
    static void SetLayerRecursively(engine::GameObject& obj, int layerId);
};

}  // namespace cellbreak::screen
