/*
 * Builds a text report on the application, device and screen and puts it in the panel's text field
 * each time the panel is enabled, and once more at start. The report is made afresh on every fill
 * and not kept, so values stay as they were at the last fill while the panel is open. The two
 * actions are independent of it: one empties the preference store, the other writes a snapshot of
 * the kept log lines to a new numbered file.
 */
#include "devtools/GeneralCheatPanel.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "devtools/DevToolsLog.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/net/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace Vanta_common::Cheats {

static const engine::Register<GeneralCheatPanel> kGeneralCheatPanel("GeneralCheatPanel", [](auto& t) {
    t.template Base<BaseCheatPanel>();
    t.Field("_appInfo", &GeneralCheatPanel::_appInfo);
    t.Method("KillPrefs", &GeneralCheatPanel::KillPrefs);
    t.Method("CopyLog", &GeneralCheatPanel::CopyLog);
});

namespace {

// The branch is chosen by the preprocessor, so the name tells what the binary was built for;
// nothing is asked of the running system.
const char* Platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

}  // namespace

// Live queries are mixed with fixed lines: the battery, processor frequency, graphics and
// installer entries are literals and say nothing about the device. The buildGUID line is the
// application version, with "-development" appended in a development build, so 1.2.0 gives
// "1.2.0-development".
std::string GeneralCheatPanel::AppInfoText() {
    using engine::Application;
    std::ostringstream s;
    // Read once so that the resolution, ratio and orientation lines agree. 1920x1080 gives a ratio
    // of 1.77778 and LandscapeLeft; a height of 0 gives ratio 0 instead of a division by zero, and
    // a square screen counts as landscape.
    int w = engine::Screen::width(), h = engine::Screen::height();
    s << ">>>APPLICATION INFO:\n"
      << "AppId = " << Application::identifier() << "\n"
      << "version = " << Application::version() << "\n"
      << "engine = cellbreak engine " << Application::version() << "\n"
      << "systemLanguage = " << engine::SystemLanguageName(Application::systemLanguage()) << "\n"
      << "OS = " << Platform() << "\n"
      << "companyName = Vanta\n"
      << "productName = Cellbreak\n"
      << "InternetActive = " << engine::Reachability::Name(engine::Reachability::internetReachability()) << "\n"
      << "buildGUID = " << Application::version() << (Application::isDevelopmentBuild() ? "-development" : "") << "\n"
      << "installMode = " << (Application::isDevelopmentBuild() ? "DeveloperBuild" : "Store") << "\n"
      << "installerName = \n"
      << "\n"
      << ">>>SYSTEM INFO:\n"
      << "batteryLevel = -1\n"
      << "batteryStatus = Unknown\n"
      << "deviceModel = " << Application::deviceModel() << "\n"
      << "deviceType = Desktop\n"
      << "deviceName = " << Application::deviceModel() << "\n"
      << "operatingSystem = " << Platform() << "\n"
      << "processorCount = " << std::thread::hardware_concurrency() << "\n"
      << "npotSupport = Full\n"
      << "processorFrequency = 0\n"
      << "deviceUniqueIdentifier = " << Application::deviceUniqueIdentifier() << "\n"
      << "unsupportedIdentifier = n/a\n"
      << "Android SDK level = 0\n"
      << "\n"
      << ">>>VIDEO INFO:\n"
      << "ScreenResolution = " << w << "x" << h << "\n"
      << "AspectRatio = " << (h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f) << "\n"
      << "ScreenOrientation = " << (w >= h ? "LandscapeLeft" : "Portrait") << "\n"
      << "graphicsUVStartsAtTop = False\n"
      << "graphicsDeviceName = SDL2 renderer\n"
      << "graphicsDeviceType = SDL2\n"
      << "graphicsMemorySize = 0\n"
      << "graphicsDeviceID = 0";
    return s.str();
}

void GeneralCheatPanel::OnEnable() {
    if (engine::Text* text = _appInfo.Get()) text->text = AppInfoText();
}

// A panel made awake shows itself before its text field is woken; fill it once more.
void GeneralCheatPanel::Start() { OnEnable(); }

void GeneralCheatPanel::KillPrefs() { engine::PlayerPrefs::DeleteAll(); }

void GeneralCheatPanel::CopyLog() {
    namespace fs = std::filesystem;
    fs::path folder = fs::u8path(engine::Application::persistentDataPath());
    std::error_code ec;
    fs::path file;
    // The first unused number wins: with files 1 and 2 present the log goes to 3. The error_code
    // overload keeps exists from throwing; when the check itself fails it returns false, so that
    // name is taken and the open below decides.
    for (int n = 1; n < 10000; ++n) {
        file = folder / ("devtools-log-" + std::to_string(n) + ".txt");
        if (!fs::exists(file, ec)) break;
    }
    // Binary mode keeps each line end a single "\n" on Windows too.
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : DevToolsLog::Lines()) out << line << "\n";
    // Closing flushes the buffered lines, so a write that fails only then is still seen by the
    // check below. A failed open ends in the same check.
    out.close();
    if (!out) {
        engine::Log::Error("GeneralCheatPanel: the log could not be written to " + file.string());
        return;
    }
    // Set only after a successful write, so a failure leaves the path of the previous good copy.
    _lastCopy = file.string();
    engine::Log::Info("GeneralCheatPanel: log copied to " + _lastCopy);
}

}  // namespace Vanta_common::Cheats
