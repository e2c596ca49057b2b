#pragma once
// Remarks: the table of the hero's remarks (view, saved flag number, string-table key) and the
// list of game views of the three episodes, the views in which the pause controller lives and
// from which each episode's inventory takes its own.
// Data only; PauseGameControll walks it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cellbreak::shell {

struct Remark {
    std::string_view view;  // scene in which the remark is said
    int flag;               // "T" + flag marks it as said
    std::string_view key;   // string-table key of the sentence
};

class Remarks {
public:
    // The remarks in table order (29 rows; the numbers 4, 7 and 20 have none).
    static std::span<const Remark> Table();
    // The first remark of view, or nullptr when the view has none.
    static const Remark* ForView(std::string_view view);
    // Every game view of the three episodes.
    static std::span<const std::string_view> GameViews();
    // The views of episode 1, 2 or 3 (empty for another number).
    static std::span<const std::string_view> EpisodeViews(int episode);
    // The same as names, as an episode's inventory lists them.
    static std::vector<std::string> EpisodeViewNames(int episode);
    // Whether scene is one of the game views.
    static bool IsGameView(std::string_view scene);
};

}  // namespace cellbreak::shell
