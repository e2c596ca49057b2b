#pragma once
// Lists the test-ad windows of the SDK stand-ins among the full-screen ad windows
// (ads/FullscreenAdWindows.h), so scripted "ad close" and "ads auto" close them like any other
// full-screen ad: one registry entry stands for whichever stand-in window is up.

#include "ads/IFullscreenAdWindow.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class SdkAdWindows : public IFullscreenAdWindow {
public:
    // Adds the entry once per process.
    static void Register();

    bool IsFullscreenWindowShowing() const override;
    bool IsCloseControlReady() const override;
    engine::GameObject* CloseControl() const override;
    // A stand-in's close answer is still in flight.
    bool IsReportingClose() const override;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
