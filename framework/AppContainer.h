#pragma once
// The dependency-injection container of the running application: made once by the installer in
// the start scene (BootStrapInstaller), attached to the engine so every later scene is injected,
// and kept for the rest of the process. A container left over from an engine that has since
// shut down (tests boot several) is dropped the next time one is asked for.
//
// Also records whether start-up failed (the application configuration could not be read): the
// executable checks StartupFailed() after loading the start scene and stops with status 2.

#include <string>

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::Framework {

class AppContainer {
public:
    // The container of the running engine; nullptr before an installer made one.
    static engine::di::Container* Get();
    // Makes a fresh container for the running engine, attached to it, and clears the start-up
    // failure. A previous container is dropped first.
    static engine::di::Container& Create();
    // Drops the container (tests).
    static void Reset();

    // Records that start-up cannot go on; the first reason is kept.
    static void MarkStartupFailed(std::string reason);
    // Whether start-up failed since the last Create.
    static bool StartupFailed();
    // Why it failed ("" when it did not).
    static const std::string& StartupFailure();
};

// Whether start-up failed (the application configuration could not be read); the executable
// exits with status 2 when it did. The error line has been logged already.
bool StartupFailed();

}  // namespace VantaSubmodules::VantaCommon::Framework
