#pragma once
// What the ads facade needs of the game's hint dialog, so the facade (below the game) can reopen
// the dialog after a rewarded video without knowing the game shell. The dialog registers its
// single instance with SetInstance when it wakes; the facade calls it through Instance().
// A registered dialog that has since been destroyed reads as none.

#include "engine/core/Object.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class IHintDialog {
public:
    virtual ~IHintDialog() = default;
    // Closes the dialog window (the hint offer).
    virtual void CloseWindow() = 0;
    // Opens the dialog window again.
    virtual void ReOpen() = 0;
    // Shows the hint picture the player paid for.
    virtual void ShowHintInvoke() = 0;

    // Registers the single instance (nullptr clears it). A dialog that is an engine object is
    // held weakly: once destroyed, Instance() reads nullptr.
    static void SetInstance(IHintDialog* dialog);
    // The registered, still living dialog; nullptr when none.
    static IHintDialog* Instance();
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
