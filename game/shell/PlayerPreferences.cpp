/*
 * Keeps a small JSON object on disk with no copy in memory, so every Read and Merge goes to the
 * file again. Merge builds on Read, lays the new members over what it returned and swaps the
 * result in. Both treat an empty FilePath as success with nothing to do.
 */
#include "game/shell/PlayerPreferences.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace cellbreak::shell {

std::string PlayerPreferences::FilePath() {
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return {};  // a run without a data folder keeps no file
    return (std::filesystem::path(folder) / "preferences.json").string();
}

bool PlayerPreferences::Read(nlohmann::json& doc) {
    doc = nlohmann::json::object();
    const std::string path = FilePath();
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // never written
    // With exceptions turned off, a syntax error or an empty file gives a discarded value, which
    // the next line tests.
    nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
    if (read.is_discarded() || !read.is_object()) return false;
    doc = std::move(read);
    return true;
}

bool PlayerPreferences::Merge(const nlohmann::json& values) {
    if (FilePath().empty()) return true;
    nlohmann::json doc;
    // The result can be dropped: on failure doc is an empty object, and the merge goes on from
    // that.
    Read(doc);
    // Whole top-level members are replaced, not blended: {"a":{"x":1}} merged with {"a":{"y":2}}
    // gives {"a":{"y":2}}.
    for (const auto& [key, value] : values.items()) doc[key] = value;
    const std::filesystem::path path = FilePath();
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << '\n';
        if (!out) {
            engine::Log::Error("PlayerPreferences: cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::Log::Error("PlayerPreferences: cannot replace " + path.string() + ": " +
                           ec.message());
        return false;
    }
    return true;
}

}  // namespace cellbreak::shell
