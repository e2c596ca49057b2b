/*
 * Registers a link-opening component with the engine and builds store search links from a settings
 * list. GetLinkOf reads the setting anew on each call, so it holds no state and needs no set-up.
 */
#include "crosspromo/CrossPromLinks.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Settings.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

static const engine::Register<CrossPromLinks> kCrossPromLinks("CrossPromLinks", [](auto& t) {
    t.Field("link", &CrossPromLinks::link);
    t.Method("OnPress", &CrossPromLinks::OnPress);
});

void CrossPromLinks::OnPress() { engine::Application::OpenURL(link); }

std::string AccountLinks::GetLinkOf(Config::AccountId accountId) {
    std::vector<std::string> names = engine::Settings::GetStringList("publisherNames");
    size_t i = static_cast<size_t>(accountId);
    // The size test comes first because names[i] is valid only below size(): three names and index
    // 3 end here, as does an empty name.
    if (i >= names.size() || names[i].empty()) {
        engine::Log::Error(std::string("AccountLinks: no publisher name for ") + Config::ToString(accountId) +
                           " (setting publisherNames)");
        return "";
    }
    std::string name = names[i];
    for (char& c : name)
        if (c == ' ') c = '+';
    return "market://search?q=pub:" + name;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
