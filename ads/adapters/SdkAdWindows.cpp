/*
 * Forwards the registry's questions to whichever test window is full-screen at that moment. The
 * window is looked up afresh in each query and no pointer is kept, so a window that has gone
 * simply yields false or null.
 */
#include "ads/adapters/SdkAdWindows.h"

#include "ads/FullscreenAdWindows.h"
#include "sdk/TestAdWindow.h"

namespace VantaSubmodules::VantaCommon::AdsService {

void SdkAdWindows::Register() {
    // Static storage keeps the address given to the registry valid after this function returns.
    static SdkAdWindows entry;
    FullscreenAdWindows::Add(&entry);
}

bool SdkAdWindows::IsFullscreenWindowShowing() const {
    return sdk::TestAdWindow::ShowingFullscreen() != nullptr;
}

bool SdkAdWindows::IsCloseControlReady() const {
    sdk::TestAdWindow* w = sdk::TestAdWindow::ShowingFullscreen();
    return w && w->IsCloseReady();
}

engine::GameObject* SdkAdWindows::CloseControl() const {
    sdk::TestAdWindow* w = sdk::TestAdWindow::ShowingFullscreen();
    return w ? w->CloseControl() : nullptr;
}

}  // namespace VantaSubmodules::VantaCommon::AdsService

namespace VantaSubmodules::VantaCommon::AdsService {

bool SdkAdWindows::IsReportingClose() const {
    return sdk::TestAdWindow::ClosesInFlight() > 0;
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
