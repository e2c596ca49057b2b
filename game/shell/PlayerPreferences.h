#pragma once
// PlayerPreferences: the player's own preferences, kept apart from the game's saved keys in
// "preferences.json" in the player's data folder: the sound groups' volumes, the lessons already
// shown. A small JSON object, read when asked (it is asked rarely: at start, when a slider
// moves, when a lesson would show) and written whole through a temporary file and a rename, so
// a crash mid-write leaves the old file as it was.
//
// Does not: touch the store, or keep anything the game's progress depends on.

#include <nlohmann/json.hpp>
#include <string>

namespace cellbreak::shell {

class PlayerPreferences {
public:
    // The file's path in the data folder; empty for a run without a data folder, which reads
    // an empty document and writes nothing.
    static std::string FilePath();
    // The document; an empty object when there is no file. False (doc empty) when the file is
    // there but is no JSON object; the caller says so in its own words.
    static bool Read(nlohmann::json& doc);
    // Sets the members of `values` over the current document and writes it (a broken file is
    // replaced). False, with a log line, when it cannot be written.
    static bool Merge(const nlohmann::json& values);
};

}  // namespace cellbreak::shell
