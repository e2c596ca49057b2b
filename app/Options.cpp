/*
 * Builds the option table with CLI11, parses argv through it and leaves the result in the caller's
 * Options. Values that map straight onto a field are bound to it, so its default stands when the
 * option is absent. The window size, the safe area and the seed wait in locals and are copied over
 * after parsing. A failure prints its own message to stderr; the struct may be half filled by
 * then, so the caller has to stop.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <sstream>

namespace cellbreak {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Cellbreak: a point-and-click escape game in three episodes.", "cellbreak"};
    std::string window, safeArea;
    unsigned seed = 0;
    app.add_flag("--headless", o.headless, "Run without a window (simulated time, scripted input)");
    app.add_option("--script", o.script, "Play a script (one command per line) and exit with its status; in the window unless --headless")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", o.scene, "Start in this scene instead of the start scene");
    // Kept so that count() can tell an empty path that was given from an option left out.
    auto* dataDirOpt =
        app.add_option("--data-dir", o.dataDir, "Folder for the saved state and the log (default: per-user data folder)");
    app.add_option("--window", window, "Window (or simulated screen) size, WxH (default 1280x720)");
    app.add_option("--dpi", o.dpi, "Screen dots per inch (default 96)")->check(CLI::PositiveNumber);
    app.add_option("--safe-area", safeArea, "Safe-area insets in pixels: LEFT,BOTTOM,RIGHT,TOP");
    app.add_option("--system-language", o.systemLanguage, "Device language (English, Russian, Korean, ...)");
    app.add_option("--locale", o.locale, "Device locale, e.g. ru-RU");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--fps", o.fps, "Frames per second (headless: simulated frame rate)")->check(CLI::Range(1, 1000));
    app.add_option("--screenshot", o.screenshot, "Render a few frames of the start scene to this PNG and exit");
    app.add_option("--sandbox", o.sandbox, "Ad and consent stand-in behaviour (JSON file)")->check(CLI::ExistingFile);
    app.add_option("--settings", o.settingsFile, "Settings document merged over content/settings.json")
        ->check(CLI::ExistingFile);
    app.add_option("--set", o.overrides, "Override one setting: KEY=VALUE (repeatable)");
    app.add_flag("--host-page", o.hostPage, "Run as if inside a hosting web page (a local page that scripts drive)");
    // Negative counts are refused, which keeps the default of -1 free to mean "not given"; main
    // then picks 0 frames, or 5 for a screenshot.
    app.add_option("--frames", o.frames, "Headless without a script: run this many frames and exit")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    // CLI11 reports --help by throwing as well, and CallForHelp derives from ParseError, so its
    // handler has to come first or help would end with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "cellbreak: %s\nRun 'cellbreak --help' for the options.\n", e.what());
        return 2;
    }
    // An empty folder would silently mean the real per-user folder.
    if (dataDirOpt->count() && o.dataDir.empty()) {
        std::fprintf(stderr, "cellbreak: --data-dir must name a folder (got an empty path)\n");
        return 2;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The last %c catches trailing text: "1280x720" fills three fields and passes, "1280x720p"
        // fills four and "1280x" two, so both are refused.
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "cellbreak: --window must be WxH, e.g. 1280x720 (got '%s')\n", window.c_str());
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    if (!safeArea.empty()) {
        std::vector<float> v;
        std::stringstream ss(safeArea);
        std::string part;
        while (std::getline(ss, part, ',')) {
            try {
                size_t used = 0;
                float f = std::stof(part, &used);
                // stof stops at the first character it can't use: for "10px" it reports 2 of 4
                // used. This throw joins stof's own exceptions for empty or non-numeric parts.
                if (used != part.size() || f < 0) throw std::invalid_argument("bad");
                v.push_back(f);
            } catch (...) {
                // Emptying the list lets the size check below refuse bad numbers too. Without it
                // "1,2,3,4,x" would keep its four good values and pass.
                v.clear();
                break;
            }
        }
        if (v.size() != 4) {
            std::fprintf(stderr, "cellbreak: --safe-area must be four insets LEFT,BOTTOM,RIGHT,TOP (got '%s')\n",
                         safeArea.c_str());
            return 2;
        }
        // Exactly four values from here on: main indexes 0 to 3 without checking.
        o.safeArea = v;
    }
    // Copied only when given, so that 0 remains a usable seed and main can still fall back to its
    // fixed one.
    if (seedOpt->count()) o.seed = seed;
    return std::nullopt;
}

}  // namespace cellbreak
