#pragma once
// The installer of the start scene. When it wakes (first in its scene) and no container exists
// for the running engine yet, it makes the application's container (AppContainer), declares its
// own binding (itself, as initializable) and the monetization bindings (MonetizationInstaller),
// starts the container — eager services are created in binding order, then Initialize runs —
// and injects the other objects of its scene, which woke without a container. Initialize starts
// the ads service with the ad types the game uses: Reward, AppOpen, Interstitial, Banner.
// A second installer (the start scene loaded again) does nothing: the container stays. When
// start-up failed (no readable configuration) the ads service is not started. Inside a hosting
// page (a page host is installed) Initialize also creates the external-commands bridge.

#include <string>

#include "engine/core/Component.h"
#include "engine/di/IInitializable.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::Framework {

class BootStrapInstaller : public engine::Component, public engine::di::IInitializable {
public:
    std::string _adsService;    // prefab name of the ads service's template object
    std::string _cheatService;  // prefab name of the developer tools' template object

    // Makes, fills and starts the container (see above).
    void Awake() override;
    // Declares the bindings in container: this installer, then MonetizationInstaller.Install.
    void InstallBindings(engine::di::Container& container);
    // Initialises the ads service with [Reward, AppOpen, Interstitial, Banner] (not after a
    // failed start-up).
    void Initialize() override;

private:
    engine::di::Container* _container =
        nullptr;  // set while installing; the container outlives the scene
};

}  // namespace VantaSubmodules::VantaCommon::Framework
