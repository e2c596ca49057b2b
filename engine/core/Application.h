#pragma once
// Facts about the running application and the device, and the few things it asks of the
// platform: open an address in the system browser (without a shell), quit.
//
// The executable fills ApplicationInfo at start from the command line and settings; tests set
// what they need. Opening an address is recorded (lastOpenedUrl) and, unless disabled (headless
// runs), handed to the system opener ("xdg-open" on Linux) as an argument vector.

#include <functional>
#include <string>

namespace engine {

enum class SystemLanguage { Unknown, English, Russian, Korean, German, French, Spanish, Italian, Portuguese,
                            Japanese, Chinese, Turkish, Ukrainian, Polish, Belarusian, Kazakh };

// Language from a name ("Russian", "ru", "ru_RU.UTF-8"); Unknown when not recognised.
SystemLanguage SystemLanguageFromName(const std::string& name);
std::string SystemLanguageName(SystemLanguage language);

struct ApplicationInfo {
    std::string persistentDataPath;      // per-user data folder (created at start)
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string defaultLocale = "en-US";  // BCP-47 tag
    std::string deviceUniqueIdentifier;   // stable per installation
    std::string deviceModel = "Desktop";
    bool isDevelopmentBuild = false;
    std::string version;
    std::string identifier;               // application identifier (from settings)
    bool openUrls = true;                 // hand addresses to the system opener
    std::string opener = "xdg-open";      // program that opens addresses
};

class Application {
public:
    static ApplicationInfo& info();
    static const std::string& persistentDataPath() { return info().persistentDataPath; }
    static SystemLanguage systemLanguage() { return info().systemLanguage; }
    static const std::string& defaultLocale() { return info().defaultLocale; }
    static const std::string& deviceUniqueIdentifier() { return info().deviceUniqueIdentifier; }
    static const std::string& deviceModel() { return info().deviceModel; }
    static bool isDevelopmentBuild() { return info().isDevelopmentBuild; }
    static const std::string& version() { return info().version; }
    static const std::string& identifier() { return info().identifier; }

    // Opens an http(s) or market address with the system opener, started without a shell.
    // Other schemes are refused with an error line. Returns whether it was handed over.
    static bool OpenURL(const std::string& url);
    // The last address OpenURL was asked to open ("" when none).
    static const std::string& lastOpenedUrl();
    // Asks the engine to quit at the end of the frame.
    static void Quit();

    // The per-user data folder of this platform: $XDG_DATA_HOME/cellbreak or ~/.local/share/cellbreak.
    static std::string DefaultDataPath();
    // System language and locale from the environment (LC_ALL, LC_MESSAGES, LANG).
    static void DetectLocale(ApplicationInfo& info);
    // A stable identifier kept in the data folder ("device-id"), created on first use.
    static std::string LoadOrCreateDeviceId(const std::string& dataPath);
};

}  // namespace engine
