#pragma once
// The settings document: every outside address, identifier and switch the system uses but its
// logic must not contain (application identifier, server addresses, store pages, privacy
// policy, video walkthrough, maker's site, trusted devices, gesture code, developer-tools key).
//
// Loaded from content/settings.json at start, then from --settings FILE, then from
// --set KEY=VALUE overrides. Keys are flat strings; values are JSON (a --set value is parsed as
// JSON when it parses, else taken as a string). A key absent everywhere reads its default.
// An override may only name a key that a loaded document defines, so a misspelt key is refused
// instead of doing nothing.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Merges a JSON object file over the current settings. False (and an error line) if unreadable.
    static bool LoadFile(const std::string& file);
    // Merges a parsed object.
    static void Merge(const nlohmann::json& object);
    // Sets one key from "KEY=VALUE". False (and an error line listing the known keys) for a
    // malformed override or a key no loaded document defines.
    static bool Override(std::string_view assignment);
    // Start-up order: the packed document (must exist and be an object), then extraFile when
    // not empty, then the overrides. False at the first failure, which has logged its line.
    static bool LoadStartup(const std::string& packedFile, const std::string& extraFile,
                            const std::vector<std::string>& overrides);
    static void Set(const std::string& key, nlohmann::json value);
    static void Clear();

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::vector<std::string> GetStringList(std::string_view key);
    static bool Has(std::string_view key);
    static const nlohmann::json& All();
};

}  // namespace engine
