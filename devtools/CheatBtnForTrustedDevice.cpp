/*
 * Looks the device identifier up once, in Start, and keeps the answer in _isSupported, which gates
 * OnClick. A changed trusted list therefore has no effect until Start runs again.
 */
#include "devtools/CheatBtnForTrustedDevice.h"

#include "devtools/CheatService.h"
#include "engine/core/Application.h"
#include "engine/core/Registry.h"

namespace Vanta_common::Cheats {

static const engine::Register<CheatBtnForTrustedDevice> kCheatBtnForTrustedDevice(
    "CheatBtnForTrustedDevice", [](auto& t) {
        t.Method("OnClick", &CheatBtnForTrustedDevice::OnClick);
        t.Construct(&CheatBtnForTrustedDevice::Construct);
    });

void CheatBtnForTrustedDevice::Construct(CheatService* cheatService) { _cheatService = cheatService; }

void CheatBtnForTrustedDevice::Start() {
    bool recognized = false;
    _isSupported = TrustedDevicesData::Contains(engine::Application::deviceUniqueIdentifier(), recognized);
}

void CheatBtnForTrustedDevice::OnClick() {
    if (!_isSupported) return;
    // The increment comes first: five taps leave the count at 5, and the next makes it 6, which
    // exceeds the limit.
    if (++_clicksCount > CLICKS_MAX_COUNT) {
        _clicksCount = 0;
        if (_cheatService) _cheatService->Toggle();
    }
}

}  // namespace Vanta_common::Cheats
