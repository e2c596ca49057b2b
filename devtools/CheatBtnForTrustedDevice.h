#pragma once
// CheatBtnForTrustedDevice: a button that, on a trusted device only, toggles the developer tools
// on its sixth tap (then counts again from zero). Elsewhere its taps do nothing.

#include "engine/core/Component.h"

namespace Vanta_common::Cheats {

class CheatService;

class CheatBtnForTrustedDevice : public engine::Component {
public:
    static constexpr int CLICKS_MAX_COUNT = 5;

    // Bound to the button.
    void OnClick();
    bool isSupported() const { return _isSupported; }
    int clicksCount() const { return _clicksCount; }

    void Construct(CheatService* cheatService);
    void Start() override;

private:
    int _clicksCount = 0;
    bool _isSupported = false;
    CheatService* _cheatService = nullptr;
};

}  // namespace Vanta_common::Cheats
