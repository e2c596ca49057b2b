#pragma once
// BannerHeight: the ads service an interface element was given by injection, held so that a
// service that is itself an engine object (and may go away before the element) is noticed, and
// the height of the banner it shows at the top of the screen.

#include "ads/IAdsService.h"
#include "engine/core/Object.h"

namespace cellbreak::screen {

class BannerHeight {
public:
    using IAdsService = VantaSubmodules::VantaCommon::AdsService::IAdsService;

    // Holds service (nullptr: no banner ever).
    void Set(IAdsService* service);
    // Whether the service is there and still alive.
    bool Alive() const;
    // The service, or nullptr when it is gone.
    IAdsService* service() const { return Alive() ? _service : nullptr; }
    // The banner's height in screen pixels now (0 without a live service).
    float Pixels() const;

private:
    IAdsService* _service = nullptr;
    engine::Ref<engine::Object> _object;  // set when the service is an engine object
    bool _isObject = false;
};

}  // namespace cellbreak::screen
