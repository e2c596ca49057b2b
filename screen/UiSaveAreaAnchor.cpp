/*
 * Positions a UI element from its own vertical offset, the screen's safe area and the banner
 * height. Awake caches the rect and sets up the canvas scale, OnEnable subscribes to banner
 * changes, and both end in UpdatePosition, which does the arithmetic. The injected service has to
 * arrive before OnEnable, where the subscription is made; OnDisable drops it again.
 */
#include "screen/UiSaveAreaAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "screen/StringXts.h"

namespace cellbreak::screen {

void UiSaveAreaAnchor::Construct(IAdsService* adsService) {
    _adsService.Set(adsService);
}

void UiSaveAreaAnchor::Awake() {
    _rt = GetComponent<engine::RectTransform>();
    // Read before the first UpdatePosition overwrites anchoredPosition; later calls start from
    // this stored y, so the offsets do not add up.
    y = (needToSaveY && _rt) ? _rt->anchoredPosition.y : 0;
    _canvasInfo.Init(*this);
    UpdatePosition();
}

void UiSaveAreaAnchor::OnEnable() {
    // A token of 0 means not subscribed, so a second enable cannot add a second handler.
    if (_adsService.Alive() && _subscription == 0)
        _subscription =
            _adsService.service()->OnBannerStateUpdated().Add([this] { UpdatePosition(); });
    // The banner may have changed while no subscription was held.
    UpdatePosition();
}

void UiSaveAreaAnchor::OnDisable() {
    if (_subscription != 0 && _adsService.Alive())
        _adsService.service()->OnBannerStateUpdated().Remove(_subscription);
    _subscription = 0;
}

void UiSaveAreaAnchor::UpdatePosition() {
    engine::RectTransform* rt = _rt.Get();
    if (!rt || !_canvasInfo.IsInited()) return;
    const float p = _canvasInfo.pixels2canvas();
    const engine::Rect safe = engine::Screen::safeArea();
    const float banner = _adsService.Pixels() * p;
    // Safe-area y counts from the bottom: with height 2400, yMax 2300 and p 0.5 the top inset is
    // 100 * 0.5 = 50 units.
    const float top = (engine::Screen::height() - safe.yMax()) * p;
    const float bottom = safe.y * p;
    const float left = safe.x * p;
    const float right = (engine::Screen::width() - safe.xMax()) * p;
    switch (_align) {
        case Align::Top:
            // With y -20, banner 75 and top 50 this gives -20 - 75 - 50 = -145.
            rt->anchoredPosition = {0, y - banner - top};
            break;
        case Align::Bottom:
            rt->anchoredPosition = {0, bottom + y};
            break;
        case Align::Full:
            // Moving the upper edge down takes a negative offset; x is written back unchanged, so
            // the side edges stay as they were.
            rt->SetOffsetMax({rt->offsetMax().x, -(banner + top)});
            rt->SetOffsetMin({rt->offsetMin().x, bottom});
            break;
        case Align::FullScreen:
            rt->SetOffsetMax({-right, -(banner + top)});
            rt->SetOffsetMin({left, bottom});
            break;
        default:
            StringXts::LogEditor("Undefined case!");
            break;
    }
}

static const engine::Register<UiSaveAreaAnchor> kUiSaveAreaAnchor(
    "UiSaveAreaAnchor", [](engine::TypeBuilder<UiSaveAreaAnchor>& t) {
        t.Field("_align", &UiSaveAreaAnchor::_align);
        t.Field("needToSaveY", &UiSaveAreaAnchor::needToSaveY);
        t.Method("UpdatePosition", &UiSaveAreaAnchor::UpdatePosition);
        t.Construct(&UiSaveAreaAnchor::Construct);
    });

}  // namespace cellbreak::screen
