/*
 * Keeps one process-wide JSON object of settings and answers typed lookups from it. LoadStartup
 * fills it in layers, files first and overrides last, with a later layer replacing earlier values
 * key by key. The getters read the live object at each call and fall back when a key is absent or
 * its value has another JSON type.
 */
#include "engine/core/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {

nlohmann::json& Doc() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}

// A key holding JSON null still gives a non-null pointer, so Has says true for it while the typed
// getters fall back.
const nlohmann::json* Lookup(std::string_view key) {
    auto it = Doc().find(std::string(key));
    return it == Doc().end() ? nullptr : &*it;
}

}  // namespace

bool Settings::LoadFile(const std::string& file) {
    auto doc = SceneLoader::ReadJsonFile(file);
    if (!doc) return false;
    if (!doc->is_object()) {
        Log::Error(file + ": settings must be a JSON object of keys");
        return false;
    }
    Merge(*doc);
    return true;
}

// Replaces whole top-level values: {"a": {"x": 1}} followed by {"a": {"y": 2}} leaves only y under
// a.
void Settings::Merge(const nlohmann::json& object) {
    for (auto& [k, v] : object.items())
        if (k != "comment") Doc()[k] = v;
}

bool Settings::Override(std::string_view assignment) {
    // The first '=' splits, so "k=a=b" gives key k and value a=b.
    size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        Log::Error("Settings: override '" + std::string(assignment) + "' is not KEY=VALUE");
        return false;
    }
    std::string key(assignment.substr(0, eq));
    std::string value(assignment.substr(eq + 1));
    if (!Lookup(key)) {
        std::string known;
        for (auto& [k, v] : Doc().items()) known += (known.empty() ? "" : ", ") + k;
        Log::Error("Settings: override '" + std::string(assignment) + "' names no known setting (known: " +
                   (known.empty() ? std::string("none") : known) + ")");
        return false;
    }
    // With exceptions off, text that is not JSON comes back discarded and is stored raw: 5 becomes
    // a number, 007 stays a string.
    auto parsed = nlohmann::json::parse(value, nullptr, false);
    Doc()[key] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
    return true;
}

// Overrides must come last, since they are checked against the keys merged so far. A failure
// leaves the earlier layers in place.
bool Settings::LoadStartup(const std::string& packedFile, const std::string& extraFile,
                           const std::vector<std::string>& overrides) {
    if (!LoadFile(packedFile)) return false;
    if (!extraFile.empty() && !LoadFile(extraFile)) return false;
    for (const auto& o : overrides)
        if (!Override(o)) return false;
    return true;
}

void Settings::Set(const std::string& key, nlohmann::json value) { Doc()[key] = std::move(value); }
void Settings::Clear() { Doc() = nlohmann::json::object(); }
bool Settings::Has(std::string_view key) { return Lookup(key) != nullptr; }
const nlohmann::json& Settings::All() { return Doc(); }

std::string Settings::GetString(std::string_view key, std::string_view def) {
    auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

// A value written 3.0 is a float to the JSON library and gives def here; GetFloat takes both
// kinds.
int Settings::GetInt(std::string_view key, int def) {
    auto* v = Lookup(key);
    return v && v->is_number_integer() ? v->get<int>() : def;
}

float Settings::GetFloat(std::string_view key, float def) {
    auto* v = Lookup(key);
    return v && v->is_number() ? v->get<float>() : def;
}

bool Settings::GetBool(std::string_view key, bool def) {
    auto* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::vector<std::string> Settings::GetStringList(std::string_view key) {
    std::vector<std::string> out;
    auto* v = Lookup(key);
    if (v && v->is_array())
        for (auto& e : *v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

}  // namespace engine
