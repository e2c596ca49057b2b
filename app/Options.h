#pragma once
// The command line of the cellbreak executable, parsed into one plain struct.

#include <optional>
#include <string>
#include <vector>

namespace cellbreak {

struct Options {
    bool headless = false;
    std::string script;             // --script FILE
    std::string scene;              // --scene NAME (instead of the start scene)
    std::string dataDir;            // --data-dir DIR
    int width = 1280, height = 720; // --window WxH
    float dpi = 96;                 // --dpi N
    std::optional<std::vector<float>> safeArea;  // --safe-area L,B,R,T (insets in pixels)
    std::string systemLanguage;     // --system-language NAME
    std::string locale;             // --locale CODE
    std::optional<unsigned> seed;   // --seed N
    int fps = 60;                   // --fps N
    std::string screenshot;         // --screenshot FILE
    std::string sandbox;            // --sandbox FILE
    std::string settingsFile;       // --settings FILE
    std::vector<std::string> overrides;  // --set KEY=VALUE
    int frames = -1;                // --frames N (headless without a script)
    bool fullscreen = false;
    bool hostPage = false;          // --host-page (a local hosting page that plays drive)
};

// Parses argv. Returns the exit status to stop with (0 after --help, 2 for a bad option),
// or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace cellbreak
