/*
 * Turns the downloaded list text into game records in two passes: RemoveComments strips the
 * comments, then ParseCrossLinks splits each remaining line at its bars into ten fields and checks
 * the three that end up in addresses. A line that fails a check is logged with its number and
 * dropped, and parsing goes on with the next one.
 */
#include "crosspromo/CrossLinksList.h"

#include "engine/core/Log.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {
namespace {

// Icon names and bundles go into addresses: letters, digits and a few marks, no leading dot.
bool IsAddressPart(std::string_view s, std::string_view extra) {
    // Refusing a leading dot rules out names such as "..", and the character test below refuses
    // slashes.
    if (s.empty() || s.size() > 200 || s[0] == '.') return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  extra.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

// An empty string passes, so a game without an Apple identifier is still listed.
bool IsDigits(std::string_view s) {
    if (s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A carriage return is removed only at the end, where files with Windows line endings leave one.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

std::string RemoveComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // The cut applies anywhere in a line, so "A|B#C" becomes "A|B", and a field cannot contain
        // this mark.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        out.append(line);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        pos = end + 1;
    }
    return out;
}

std::vector<CrossLinksGame> ParseCrossLinks(std::string_view text) {
    std::vector<CrossLinksGame> games;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before the blank test, so blank and comment-only lines keep the numbering true
        // to the file.
        ++number;
        if (Trim(line).empty()) continue;

        std::vector<std::string_view> fields;
        size_t from = 0;
        while (true) {
            size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
            // Stopping at the eleventh field is enough to report too many, however many bars the
            // line holds.
            if (bar == std::string_view::npos || fields.size() > 10) break;
            from = bar + 1;
        }
        auto skip = [&](const std::string& why) {
            engine::Log::Error("CrossHeadController: list line " + std::to_string(number) + " skipped: " + why);
        };
        if (fields.size() != 10) {
            skip(fields.size() > 10 ? "more than 10 fields" : std::to_string(fields.size()) + " fields, not 10");
            continue;
        }
        CrossLinksGame game;
        // Names are trimmed but not checked; an empty translation is replaced by the English name
        // when the element shows it.
        for (size_t i = 0; i < 7; ++i) game.names[i] = std::string(Trim(fields[i]));
        game.iconName = std::string(Trim(fields[7]));
        game.appBundle = std::string(Trim(fields[8]));
        game.appid = std::string(Trim(fields[9]));
        if (!IsAddressPart(game.iconName, "._-")) {
            skip("the icon name is not a plain file name");
            continue;
        }
        // Unlike icon names, bundles may not contain a hyphen: "my-icon.png" passes above, while
        // "com.my-app" is refused here.
        if (!IsAddressPart(game.appBundle, "._")) {
            skip("the bundle is not a plain identifier");
            continue;
        }
        if (!IsDigits(game.appid)) {
            skip("the Apple store identifier is not a number");
            continue;
        }
        games.push_back(std::move(game));
    }
    return games;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
