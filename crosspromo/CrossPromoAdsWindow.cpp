/*
 * Prepares a promotion window's pictures and link, and carries its result back to the caller of
 * Init. Init must run before Show, because Show preloads the files of the sprites that Init has
 * set. Close and Skip share Finish, which uses up the close callback, while the link callback
 * stays for further clicks. Loaded documents and filled slots outlive a close, so a later Init
 * chooses the link again but loads only what is still absent.
 */
#include "crosspromo/CrossPromoAdsWindow.h"

#include <utility>

#include "crosspromo/PromotedGames.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/IAppConfigProvider.h"
#include "framework/TargetStore.h"
#include "screen/StringXts.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
const engine::Register<CrossPromoAdsWindow> kRegister("CrossPromoAdsWindow",
                                                      &CrossPromoAdsWindow::Describe);

// The maker's web site: where the link goes when the promoted game has no page in this store.
constexpr const char* kMakerSiteSetting = "makerSiteUrl";
constexpr const char* kMakerSiteDefault = "https://maker-site.invalid/";
}  // namespace

void CrossPromoAdsWindow::Describe(engine::TypeBuilder<CrossPromoAdsWindow>& t) {
    t.Field("_graphicsImageTypes", &CrossPromoAdsWindow::_graphicsImageTypes);
    t.Field("_adsType", &CrossPromoAdsWindow::_adsType);
    t.Field("_linkButton", &CrossPromoAdsWindow::_linkButton);
    t.Method("Show", &CrossPromoAdsWindow::Show);
    t.Method("Close", &CrossPromoAdsWindow::Close);
    t.Method("Skip", &CrossPromoAdsWindow::Skip);
    t.Method("OnLinkClick", &CrossPromoAdsWindow::OnLinkClick);
    t.Construct(&CrossPromoAdsWindow::Construct);
}

void CrossPromoAdsWindow::Construct(Config::IAppConfigProvider* provider) {
    appConfigProvider = provider;
}

void CrossPromoAdsWindow::Init(std::function<void()> onLinkClick,
                               std::function<void(bool)> onClose) {
    // Two picks: with several promoted games the pictures and the link may name different ones.
    if (!crossPromoAppConfig) crossPromoAppConfig = PromotedGames::LoadRandom(appConfigProvider);
    // Each document is tested by itself, so one that failed to load is tried again at the next
    // Init while the other is kept.
    if (!_backFillCfg) _backFillCfg = PromotedGames::LoadRandom(appConfigProvider);

    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);

    // Cleared first, so a link from an earlier Init can't survive. A missing document, a store
    // without an entry and an empty entry then all end at the maker's site below.
    _linkUri.clear();
    if (_backFillCfg) {
        auto it = _backFillCfg->Links.find(Config::TargetStore::StoreId);
        if (it != _backFillCfg->Links.end()) _linkUri = it->second;
    }
    if (_linkUri.empty())
        _linkUri = engine::Settings::GetString(kMakerSiteSetting, kMakerSiteDefault);

    LoadGraphics();
}

void CrossPromoAdsWindow::LoadGraphics() {
    if (!crossPromoAppConfig) return;  // the failed load was logged
    const std::string& appId = crossPromoAppConfig->AppId;
    if (appId.empty()) {
        engine::Log::Error(
            "CrossPromo - the promoted game's document has no AppId; its pictures can't be found");
        return;
    }
    for (const cellbreak::screen::GraphicsImageType& entry : _graphicsImageTypes) {
        engine::Image* slot = entry.Image();
        // Because filled slots are passed over, an Init after a failed load goes on with the slots
        // that are still empty.
        if (!slot || slot->sprite) continue;  // a filled slot keeps its picture
        std::string path = PromotedGames::GraphicsPath(appId, entry.GraphicsType());
        // A missing picture ends the loading of this window's pictures (Resources logs the path).
        std::shared_ptr<engine::Sprite> sprite = engine::Resources::LoadSprite(path);
        if (!sprite) return;
        // Unlike a missing picture, one that can't be decoded costs only its own slot; the loop
        // goes on to the others.
        if (!sprite->valid) {
            engine::Log::Error("CrossPromo - picture '" + path +
                               "' can't be decoded; the slot stays as it is");
            continue;
        }
        slot->sprite = sprite;
        // White shows the picture in its own colours; the slot's alpha is kept, so a slot at 0.5
        // stays half transparent.
        slot->color =
            engine::Color::white().WithAlpha(slot->color.a);  // the slot's placeholder tint goes
        slot->type = engine::Image::Simple;
        slot->preserveAspect = true;
        // The size test only logs: a 1024x200 banner is reported but stays in its slot, with its
        // aspect preserved.
        if (entry.GraphicsType() == Config::CrossPromoGraphicsType::Banner &&
            (sprite->width != BANNER_W || sprite->height != BANNER_H)) {
            engine::Log::Error("BackFill Banner loaded with wrong size(" +
                               std::to_string(sprite->width) + "x" +
                               std::to_string(sprite->height) + ") use (" +
                               std::to_string(BANNER_W) + "x" + std::to_string(BANNER_H) + ")!");
        }
    }
}

void CrossPromoAdsWindow::Show() {
    // Must come before the preload, which skips inactive objects and would otherwise stop at the
    // window itself.
    gameObject().SetActive(true);
    // Its pictures decode while this frame ends, for the frame that draws the window.
    auto preload = [](auto& self, engine::GameObject& object) -> void {
        // An inactive object ends the walk for its whole branch, so pictures hidden inside it are
        // not decoded now.
        if (!object.activeSelf()) return;
        if (auto* image = object.GetComponent<engine::Image>(); image && image->sprite)
            engine::Resources::PreloadPicture(image->sprite->file);
        for (engine::Transform* child : object.transform().children())
            self(self, child->gameObject());
    };
    preload(preload, gameObject());
}

void CrossPromoAdsWindow::Close() {
    Finish(true);
}

void CrossPromoAdsWindow::Skip() {
    Finish(false);
}

void CrossPromoAdsWindow::Finish(bool isSuccess) {
    // Deactivated before the report, because the view resumes banners only when it finds no active
    // full-screen window, and this one would still count.
    gameObject().SetActive(false);
    // Taken out before the call: a window reports once per Init, however often it is closed.
    if (auto onClose = std::exchange(_onClose, nullptr)) onClose(isSuccess);
}

void CrossPromoAdsWindow::OnLinkClick() {
    cellbreak::screen::StringXts::LogEditor("CrossPromo - open link: " + _linkUri);
    engine::Application::OpenURL(_linkUri);
    // Not taken out as in Finish: each click reports again, and the window stays open until Close
    // or Skip.
    if (_onLinkClick) _onLinkClick();
}

void CrossPromoAdsWindow::SetBtnColor(engine::Color colour) {
    engine::Button* button = _linkButton.Get();
    if (!button) return;
    // Colours the image on the button's own object; images on its children keep their colours.
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = colour;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
