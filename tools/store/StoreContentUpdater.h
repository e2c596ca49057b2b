#pragma once
// StoreContentUpdater: this project's store content tool. The per-store folders live in
// content/stores/<StoreId member name>; the chosen store's files go to content/resources/Store,
// where the game finds them (Store/settings.json is merged over the settings document at start).
// Google Play and AppGallery must each have their settings; Google Play's data-safety sheet
// is only asked for.

#include "tools/store/AMultiTargetDirectoryUpdater.h"

namespace VantaSubmodules::VantaCommon::Tools {

class StoreContentUpdater : public AMultiTargetDirectoryUpdater {
public:
    using AMultiTargetDirectoryUpdater::AMultiTargetDirectoryUpdater;
    std::string DirDst() const override { return "content/resources/Store"; }
    std::string DirSrcPlatformRoot() const override { return "content/stores"; }
    std::vector<CheckRule> CheckRules() const override {
        return {
            {StoreId::STORE_GOOGLEPLAY, {"settings.json"}, true},
            {StoreId::STORE_GOOGLEPLAY, {"data-safety.json"}, false},
            {StoreId::STORE_HUAWEI, {"settings.json"}, true},
        };
    }
};

}  // namespace VantaSubmodules::VantaCommon::Tools
