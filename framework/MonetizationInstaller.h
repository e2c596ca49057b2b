#pragma once
// The bindings of the monetization framework, as single instances in a fixed order:
//   1 AppConfigProvider       itself, IAppConfigProvider                 new          eager
//   2 AdsService              itself, IAdsService, IAdsDebugInfo         adsService prefab copy
//   eager 5 ApplicationEventService itself                                      new component on a
//   new object  eager 6 GlobalCoroutinePlayer   itself                                      new
//   component on a new object  lazy 7 MainThreadDispatcher    IMainThreadExecutor new component on
//   a new object  lazy 9 SignalService           ISignalService                              new
//   eager
// The consent service (3), the developer tools (4, from the cheatService prefab) and the
// external-commands bridge (8) take their places in this table when they exist.

#include <string>

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::Framework {

class MonetizationInstaller {
public:
    // Declares the bindings above in container. adsService / cheatService name the templates
    // (prefabs) of the ads service object and of the developer tools object.
    static void Install(engine::di::Container& container, const std::string& adsService,
                        const std::string& cheatService);
};

}  // namespace VantaSubmodules::VantaCommon::Framework
