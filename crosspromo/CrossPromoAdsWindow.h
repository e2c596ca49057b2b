#pragma once
// CrossPromoAdsWindow: one prepared promotion window of the cross-promotion view, for one ad
// kind. Init loads a promoted game's documents (once per window), keeps the callbacks, picks
// the store link and fills the window's image slots with the game's pictures (a slot filled
// once keeps its picture). Show activates the window; Close reports true, Skip false, each
// at most once per Init; OnLinkClick opens the store page. The buttons of the window call
// Close, Skip and OnLinkClick (scene content). The window does not decide when it is shown.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "screen/GraphicsImageType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "framework/AppConfig.h"

namespace engine {
class Button;
}
namespace VantaSubmodules::VantaCommon::Config {
class IAppConfigProvider;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsWindow : public engine::Component {
public:
    // Expected size of a banner picture in pixels.
    static constexpr int BANNER_W = 1024;
    static constexpr int BANNER_H = 150;

    // Injection: the application configuration (which game to promote, store settings).
    void Construct(Config::IAppConfigProvider* appConfigProvider);
    // The same without the container (tests, tools).
    void SetAppConfigProvider(Config::IAppConfigProvider* provider) {
        appConfigProvider = provider;
    }

    // The ad kind this window serves.
    AdsService::AdsType AdsType() const { return _adsType; }
    // Loads the documents and pictures and keeps the callbacks (either may be empty).
    void Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose);
    // Activates the window.
    void Show();
    // Deactivates it and reports true (a completed view) if a close callback is pending.
    void Close();
    // Deactivates it and reports false if a close callback is pending.
    void Skip();
    // Opens the store page with the system opener, then calls the link callback.
    void OnLinkClick();
    // Gives the link button's image this colour (nothing without a link button).
    void SetBtnColor(engine::Color colour);

    // The store page address chosen by the last Init.
    const std::string& linkUri() const { return _linkUri; }
    // The promoted game's document used for the pictures / for the link (empty until loaded).
    const std::optional<Config::AppConfig>& crossPromoAppConfigDoc() const {
        return crossPromoAppConfig;
    }
    const std::optional<Config::AppConfig>& linkAppConfigDoc() const { return _backFillCfg; }

    // Registration of the window's fields, methods and injection (derived types take them over).
    static void Describe(engine::TypeBuilder<CrossPromoAdsWindow>& t);

protected:
    Config::IAppConfigProvider* appConfigProvider = nullptr;
    std::vector<cellbreak::screen::GraphicsImageType> _graphicsImageTypes;
    AdsService::AdsType _adsType = AdsService::AdsType::Unknown;
    engine::Ref<engine::Button> _linkButton;
    std::function<void()> _onLinkClick;
    std::function<void(bool)> _onClose;
    std::string _linkUri;
    std::optional<Config::AppConfig> crossPromoAppConfig;

private:
    void Finish(bool isSuccess);
    void LoadGraphics();

    std::optional<Config::AppConfig> _backFillCfg;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
