/*
 * Puts a whole object tree on one layer. The overload taking a name resolves it to a number and
 * hands over to the one taking a number, which checks the range before SetTree touches the first
 * object, so a refused layer leaves no tree half changed.
 */
#include "screen/ObjectXts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"

namespace cellbreak::screen {

void ObjectXts::SetLayerRecursively(engine::GameObject& obj, std::string_view layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Error("ObjectXts: there is no layer named '" + std::string(layerName) +
                           "'; the layers of '" + obj.name() + "' stay");
        return;
    }
    SetLayerRecursively(obj, layer);
}

namespace {
// Expects a layer number already checked by the caller; otherwise the refusal would be logged for
// each object of the tree.
void SetTree(engine::GameObject& obj, int layerId) {
    obj.SetLayer(layerId);
    for (engine::Transform* child : obj.transform().children()) SetTree(child->gameObject(), layerId);
}
}  // namespace

void ObjectXts::SetLayerRecursively(engine::GameObject& obj, int layerId) {
    if (layerId < 0 || layerId >= engine::LayerMask::kLayerCount) {
        obj.SetLayer(layerId);  // logs the refusal once, for the root
        return;
    }
    SetTree(obj, layerId);
}

}  // namespace cellbreak::screen
