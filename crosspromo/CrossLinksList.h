#pragma once
// The cross links list file: UTF-8 text, one game per line, ten fields separated by "|": the
// names in English, Russian, German, Spanish, Portuguese, French and Chinese, the icon file
// name, the bundle identifier (Android store) and the numeric Apple store identifier. "#" starts
// a comment that runs to the end of its line; blank lines are skipped.
//
// The file comes from a server and is not trusted: a line that does not hold exactly ten fields,
// or whose icon name, bundle or Apple identifier could leave its place in an address, is skipped
// with one log line, and the games of the other lines are kept.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace VantaSubmodules::VantaCommon::CrossPromo {

struct CrossLinksGame {
    std::array<std::string, 7> names;  // indexed by AvailableLangs
    std::string iconName;
    std::string appBundle;
    std::string appid;
};

// Removes each "#" with the rest of its line; every other line is kept once.
std::string RemoveComments(std::string_view text);
// The games of a comment-free list, in file order; skipped lines are logged (one line each).
std::vector<CrossLinksGame> ParseCrossLinks(std::string_view text);

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
