#include "ads/EditorAdsWindow.h"

#include "ads/FullscreenAdWindows.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameCover.h"
#include "engine/ui/Text.h"
#include "screen/Animate.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

const engine::Register<EditorAdsWindow> kRegister("EditorAdsWindow", &EditorAdsWindow::Describe);

using cellbreak::screen::Animate;

}  // namespace

void EditorAdsWindow::Describe(engine::TypeBuilder<EditorAdsWindow>& t) {
    t.Field("_adsType", &EditorAdsWindow::_adsType);
    t.Field("_progressBar", &EditorAdsWindow::_progressBar);
    t.Field("_closeButton", &EditorAdsWindow::_closeButton);
    t.Field("_linkText", &EditorAdsWindow::_linkText);
    t.Field("_url", &EditorAdsWindow::_url);
    t.Method("Show", &EditorAdsWindow::Show);
    t.Method("Close", &EditorAdsWindow::Close);
    t.Method("Skip", &EditorAdsWindow::Skip);
    t.Method("OnLinkClick", &EditorAdsWindow::OnLinkClick);
}

EditorAdsWindow::EditorAdsWindow()
    : _url(engine::Settings::GetString("makerSiteUrl", "https://maker-site.invalid/")) {}

void EditorAdsWindow::Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose) {
    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);
}

void EditorAdsWindow::Show() {
    gameObject().SetActive(true);
}

void EditorAdsWindow::Close() {
    // Deactivated before the callback runs, so code called from it already finds this window not
    // showing. The callback is kept and serves the next opening too.
    gameObject().SetActive(false);
    if (_onClose) _onClose(true);
}

void EditorAdsWindow::Skip() {
    gameObject().SetActive(false);
    if (_onClose) _onClose(false);
}

void EditorAdsWindow::OnLinkClick() {
    // Coloured before the routine starts, because ReturnLinkColor takes the label's current colour
    // as the start of its fade.
    if (engine::Text* label = _linkText.Get()) label->color = engine::Color{0, 0, 1, 1};
    StartCoroutine(ReturnLinkColor());
    engine::Application::OpenURL(_url);
    if (_onLinkClick) _onLinkClick();
}

engine::Routine EditorAdsWindow::ReturnLinkColor() {
    engine::Text* label = _linkText.Get();
    engine::Color from = label ? label->color : engine::Color{0, 0, 1, 1};
    co_await engine::WaitForSecondsRealtime(0.25f);
    engine::Ref<engine::Text> text = _linkText;
    // Each channel moves from its start towards opaque black: blue (0, 0, 1) at p = 0.5 becomes
    // (0, 0, 0.5). The label is looked up again on every step, as it may be destroyed during the
    // wait or the fade.
    co_await Animate::DoRealTime(0.1f, [text, from](float, float p) {
        if (engine::Text* t = text.Get())
            t->color = engine::Color{from.r + (0 - from.r) * p, from.g + (0 - from.g) * p,
                                     from.b + (0 - from.b) * p, from.a + (1 - from.a) * p};
    });
}

float EditorAdsWindow::WaitSeconds() const {
    if (_adsType == AdsService::AdsType::Reward) return 2.0f;
    if (_adsType == AdsService::AdsType::Interstitial) return 0.75f;
    return 0;
}

void EditorAdsWindow::Awake() {
    FullscreenAdWindows::Add(this);
}

void EditorAdsWindow::OnDisable() {
    _cover.Reset();
}

void EditorAdsWindow::OnDestroy() {
    FullscreenAdWindows::Remove(this);
}

void EditorAdsWindow::OnEnable() {
    _cover = _adsType == AdsService::AdsType::Banner
                 ? engine::TapCover::Area(engine::GameCover::OverRectOf(gameObject()))
                 : engine::TapCover::FullScreen();
    // Kinds without a wait skip Progress, which leaves the close button's interactable flag as it
    // was.
    if (WaitSeconds() <= 0) return;
    StartCoroutine(Progress());
}

engine::Routine EditorAdsWindow::Progress() {
    if (engine::Button* close = _closeButton.Get()) close->interactable = false;
    if (engine::Transform* bar = _progressBar.Get()) bar->SetLocalScale({0, 1, 1});
    // The step keeps a weak reference instead of the raw pointer above, so a bar destroyed while
    // filling is skipped.
    engine::Ref<engine::Transform> bar = _progressBar;
    co_await Animate::DoRealTime(WaitSeconds(), [bar](float, float p) {
        if (engine::Transform* b = bar.Get()) b->SetLocalScale({p, 1, 1});
    });
    if (engine::Button* close = _closeButton.Get()) close->interactable = true;
}

bool EditorAdsWindow::IsFullscreenWindowShowing() const {
    // The destroyed check comes before gameObject(), which is then reached only for a window that
    // still exists.
    return _adsType != AdsService::AdsType::Banner && !IsDestroyed() &&
           gameObject().activeInHierarchy();
}

bool EditorAdsWindow::IsCloseControlReady() const {
    engine::Button* close = _closeButton.Get();
    return close && close->IsInteractable() && close->gameObject().activeInHierarchy();
}

engine::GameObject* EditorAdsWindow::CloseControl() const {
    engine::Button* close = _closeButton.Get();
    return close ? &close->gameObject() : nullptr;
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
