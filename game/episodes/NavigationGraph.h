#pragma once
// NavigationGraph: one episode's map of views as data, walked by EpisodeMoveControll.
//
// A graph holds the target view numbers and their scenes, the arrows (view, tapped object,
// target number, optional condition, optional action on the tap) in the order they are tested,
// the arrows that code places by a saved key, the target numbers that load at once instead of
// after an interstitial, and those whose load opens the loading screen first.
// It knows nothing of taps, time or ads; the controller does that.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace cellbreak::episodes {

struct NavigationArrow {
    std::string view;    // the scene the arrow is drawn in
    std::string object;  // the arrow object's name in that scene
    int target = 0;      // the view number it leads to
    // Extra condition; an empty one always holds.
    std::function<bool()> condition;
    // Runs at once on the tap, before the move starts (empty = nothing).
    std::function<void()> onTap = {};
};

// An arrow standing at one world position while an integer key reads 0 and at another while it
// reads 1 (other values leave it where it is).
struct KeyedArrowPlacement {
    std::string view;
    std::string object;
    std::string key;
    engine::Vec3 whenZero;
    engine::Vec3 whenOne;
};

struct NavigationGraph {
    std::vector<std::pair<int, std::string>> scenes;  // view number -> scene name
    std::vector<NavigationArrow> arrows;              // tested in this order
    std::vector<KeyedArrowPlacement> placements;      // applied every frame in their view
    std::set<int> loadWithoutInterstitial;            // numbers that load at once
    std::set<int> openLoadingScreen;                  // numbers that open the loading screen first

    // The scene of a view number, or nullptr when the number has none.
    const std::string* SceneOf(int number) const {
        for (const auto& [n, scene] : scenes)
            if (n == number) return &scene;
        return nullptr;
    }
};

}  // namespace cellbreak::episodes
