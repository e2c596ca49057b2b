/*
 * Maps between layer names and numbers through one fixed table indexed by layer number.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Table entries beyond the initialisers are empty views, so an empty name would otherwise
    // match an unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kNames[layer]);
}

}  // namespace engine
