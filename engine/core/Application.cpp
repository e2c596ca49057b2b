/*
 * Gives the program its surroundings: a settings record, the user's language, a data directory, a
 * lasting device identifier, the opening of addresses and a way to quit. Names and locale codes
 * are matched through one language table, which DetectLocale uses to fill the record passed to it.
 * OpenURL reads its switch and its opener command from the record info() returns, so both must be
 * set there before it is called.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string g_lastUrl;

struct LanguageName {
    SystemLanguage language;
    const char* name;
    const char* code;
};
// Codes must be lower case, as they are compared unchanged with a lowered input; names are lowered
// for the comparison.
constexpr LanguageName kLanguages[] = {
    {SystemLanguage::English, "English", "en"},   {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Korean, "Korean", "ko"},     {SystemLanguage::German, "German", "de"},
    {SystemLanguage::French, "French", "fr"},     {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Italian, "Italian", "it"},   {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Japanese, "Japanese", "ja"}, {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Turkish, "Turkish", "tr"},   {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Polish, "Polish", "pl"},     {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Kazakh, "Kazakh", "kk"},
};

std::string Lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Accepts a language name or a locale string: "ko_KR.UTF-8" is lowered and cut at the first
// separator to "ko", which gives Korean. Empty input matches nothing and gives Unknown.
SystemLanguage SystemLanguageFromName(const std::string& raw) {
    std::string name = Lower(raw);
    std::string code = name.substr(0, name.find_first_of("_-.@"));
    for (auto& l : kLanguages)
        if (name == Lower(l.name) || code == l.code) return l.language;
    return SystemLanguage::Unknown;
}

std::string SystemLanguageName(SystemLanguage language) {
    for (auto& l : kLanguages)
        if (l.language == language) return l.name;
    return "Unknown";
}

// Built on first use and shared by every caller, so a change made through the reference is seen
// everywhere.
ApplicationInfo& Application::info() {
    static ApplicationInfo i;
    return i;
}

bool Application::OpenURL(const std::string& url) {
    // Recorded before the scheme check, so lastOpenedUrl also reports refused addresses.
    g_lastUrl = url;
    std::string lower = Lower(url.substr(0, url.find(':') == std::string::npos ? 0 : url.find(':') + 1));
    if (lower != "http:" && lower != "https:" && lower != "market:" && lower != "mailto:") {
        Log::Error("OpenURL: refusing to open '" + url + "' (only http, https, market and mailto addresses)");
        return false;
    }
    Log::Info("OpenURL: " + url);
    // With opening switched off, an accepted address counts as a success and starts no process.
    if (!info().openUrls) return true;
    // An argument vector, no shell: the address can never become a command.
    std::vector<char*> argv{const_cast<char*>(info().opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno. Success means the opener started,
    // not that it could show the address.
    int rc = posix_spawnp(&pid, info().opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error("OpenURL: could not start " + info().opener + " for " + url);
        return false;
    }
    // Reap it without blocking the frame: the opener returns at once, a detached waiter is fine.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

const std::string& Application::lastOpenedUrl() { return g_lastUrl; }

void Application::Quit() {
    // Does nothing when there is no current engine.
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset; otherwise the path would land at the root
    // of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cellbreak";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cellbreak";
    return "./cellbreak-data";
}

void Application::DetectLocale(ApplicationInfo& i) {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The first variable that names a language wins, so LC_ALL overrides the other two.
    for (const char* var : vars) {
        const char* value = std::getenv(var);
        std::string s = value ? value : "";
        // "C", "C.UTF-8" and "POSIX" name no language: keep looking, else keep the defaults.
        if (s.empty() || s == "C" || s.starts_with("C.") || s == "POSIX") continue;
        std::string tag = s.substr(0, s.find_first_of(".@"));
        std::replace(tag.begin(), tag.end(), '_', '-');
        i.defaultLocale = tag;
        SystemLanguage l = SystemLanguageFromName(s);
        // An unlisted language keeps its locale tag but falls back to English: "sv_SE.UTF-8" gives
        // "sv-SE" with English.
        i.systemLanguage = l == SystemLanguage::Unknown ? SystemLanguage::English : l;
        return;
    }
}

// dataPath must already exist, since nothing here creates it.
std::string Application::LoadOrCreateDeviceId(const std::string& dataPath) {
    std::string file = dataPath + "/device-id";
    std::string temporary = file + ".tmp";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);  // left by a launch killed while writing
    {
        std::ifstream in(file);
        std::string id;
        // Only the length is checked; an empty or cut-off first line is replaced by a new
        // identifier.
        if (in && std::getline(in, id) && id.size() == 32) return id;
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // 32 hex digits of 4 bits each make 128 random bits.
    for (int k = 0; k < 32; ++k) id += hex[rd() % 16];
    // Written beside and renamed over the old file, so a kill mid-write never leaves it empty.
    bool written = false;
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << id << "\n";
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code ec;
    if (written) std::filesystem::rename(temporary, file, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ignored);
        Log::Error("Application: cannot write the device identifier to " + file);
    }
    // Returned even if saving failed: it serves this run, but the next launch will not find it.
    return id;
}

}  // namespace engine
