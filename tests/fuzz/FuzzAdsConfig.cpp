// Feeds arbitrary bytes to the application configuration reader (as a whole document and as one
// store's settings) and to the priority-file reader; a priority file that parses is then sorted
// against the three networks. Anything but a clean refusal or a result is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/RemotePriorityAndDisabling.h"
#include "framework/AppConfig.h"

namespace {

using namespace VantaSubmodules::VantaCommon;

class Network : public AdsService::IAdsImplementation {
public:
    Network(std::string id, std::string priorityId)
        : _id(std::move(id)), _priorityId(std::move(priorityId)) {}
    std::string ImplId() const override { return _id; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return _priorityId; }
    void Init(const std::vector<AdsService::AdsType>&) override {}
    void ShowReward(std::function<void(bool)>) override {}
    void ShowRewardedInterstitial(std::function<void(bool)>) override {}
    void ShowInterstitial(std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Vec2 GetBannerSize() override { return {}; }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return _event; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _event; }
    bool IsReadyForShow(AdsService::AdsType) override { return false; }
    bool IsExecutionNow(AdsService::AdsType) override { return false; }
    void Dispose() override {}

private:
    std::string _id, _priorityId;
    engine::Event<> _event;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The length is passed along, so zero bytes inside the input stay part of the text instead of
    // ending it.
    std::string text(reinterpret_cast<const char*>(data), size);

    if (auto config = Config::AppConfig::Parse(text, "fuzz.json")) {
        // These two run only on a configuration that parsed; their results are dropped, since
        // reaching the end is what is tested.
        config->CrossPromoConfig.GetPromosList();
        config->CrossPromoConfig.BackFillAppId();
    }
    Config::ParseMobileStoreConfig(text, "fuzz.json");

    auto& priority = AdsService::RemotePriorityAndDisabling::Inst();
    AdsService::InfoFile file;
    if (priority.TryParse(text, file)) {
        // Built on the first priority file that parses and reused by later inputs in the same
        // process; it is const, so one input cannot change the list for the next.
        static const AdsService::RemotePriorityAndDisabling::ImplList all = {
            std::make_shared<Network>("Admob", "admob"),
            std::make_shared<Network>("Yandex", "yandex_standalone"),
            std::make_shared<Network>("UnityAds", "unityads_standalone")};
        AdsService::RemotePriorityAndDisabling::ImplList used, removed;
        priority.RemoveUnusedAndSort(all, used, removed, file);
        // Every network has to end up either used or removed. Two used and one removed add up to 3
        // and pass; a network lost gives 2 and one listed twice gives 4, and the trap turns either
        // into a crash the fuzzer reports.
        if (used.size() + removed.size() != all.size()) __builtin_trap();
    }
    return 0;
}
