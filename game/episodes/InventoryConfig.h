#pragma once
// InventoryConfig: what one episode's inventory holds, as data for EpisodeInventory: the item
// pictures with their saved keys and slots, the slot objects, the episode's views, the use rules
// (which item works on which object of which view, and what it does), the panel's anchoring and
// timings. The episode's inventory controller builds it once; the mechanism walks it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace cellbreak::episodes {

class EpisodeInventory;

struct InventoryItem {
    std::string object;  // the item's picture in the panel ("Item1")
    std::string key;     // its saved state: 0 not found, 1 carried, 2 used up ("Item1Picked")
    std::string slot;    // the slot object it sits on ("Item1SlotPos")
};

// Using the selected item on an object of the view: when `item` is the selection and is shown,
// `allowed` holds and one of `targets` is tapped, `use` runs with the index of that target.
struct InventoryUseRule {
    int item = 0;                      // index into InventoryConfig::items
    std::string view;                  // "" = any view that has a target
    std::vector<std::string> targets;  // object names in the view; every tapped one counts
    std::function<bool()> allowed;     // empty = always
    std::function<void(EpisodeInventory&, int target)> use;
};

// Two items combined in the open panel: tapping either while the other is the selection (both
// shown) runs `craft` and the tap selects nothing.
struct InventoryCraft {
    int first = 0;  // indices into InventoryConfig::items
    int second = 0;
    std::function<void(EpisodeInventory&)> craft;
};

struct InventoryConfig {
    std::vector<InventoryItem> items;
    std::vector<std::string> slots;  // every slot object of the panel
    std::vector<std::string> views;  // the episode's scenes; anywhere else the inventory ends
    std::vector<InventoryUseRule> uses;
    std::vector<InventoryCraft> crafts;
    // Where the hidden selection marker stands; none = the marker is deactivated instead.
    std::optional<engine::Vec3> markerHiddenAt;
    // Giving an item also clears the selection (no Target, marker hidden).
    bool giveClearsSelection = false;
    // Saved flag written when the inventory starts ("" = none).
    std::string startedFlag;
    // Written = 1 whenever an item is given ("" = none).
    std::string givenFlag;
    // The panel's anchor: a viewport point of the main camera (x, y) and the distance in front of
    // it (z); the panel slides this far to the left when it opens.
    engine::Vec3 viewportAnchor{0.977f, 0.5f, 10};
    float slideDistance = 0.4f;
    // Seconds of game time between opening (closing) and items taking (no longer taking) taps.
    float settleSeconds = 0.4f;
    // Drawing order of the panel's own picture (unset: as the prefab has it).
    std::optional<int> panelOrder;
    // A press on the closed panel opens it also while the items still take taps (the 0.4 s after
    // closing); otherwise such a press is ignored.
    bool opensWhileSettling = false;
};

}  // namespace cellbreak::episodes
