#include "screen/BannerHeight.h"

namespace cellbreak::screen {

void BannerHeight::Set(IAdsService* service) {
    _service = service;
    engine::Object* object = dynamic_cast<engine::Object*>(service);
    _object = object;
    _isObject = object != nullptr;
}

bool BannerHeight::Alive() const {
    if (!_service) return false;
    // A plain service lives as long as the container; a component one may go away first.
    return !_isObject || static_cast<bool>(_object);
}

float BannerHeight::Pixels() const {
    return Alive() ? _service->GetBannerSize().y : 0;
}

}  // namespace cellbreak::screen
