/*
 * Boots a headless engine for one test and hands back a promotion view that is ready to use. Boot
 * saves the process-wide application settings it is about to disturb, starts the runtime, binds
 * the two fakes into a container, starts that container and only then creates the view prefab
 * through it. A test then changes the fakes, advances time with Frames or Seconds, taps elements
 * by path and reads the results from the view, the fakes or the log. TearDown takes the container
 * down before the runtime and puts the saved settings back, so each Boot needs its TearDown before
 * the next one.
 */
#pragma once
// A headless engine on the real content with the cross-promotion view instantiated through a
// DI container, a configuration provider under the test's control and an ads service stand-in
// that records the banner pauses. Pointer helpers tap UI elements by their screen rectangle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/IAdsService.h"
#include "crosspromo/CrossPromoAdsView.h"
#include "crosspromo/CrossPromoAdsWindow.h"
#include "crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/IAppConfigProvider.h"
#include "tests/support/TestContent.h"

namespace crosspromo_testing {

namespace Ads = VantaSubmodules::VantaCommon::AdsService;
namespace Config = VantaSubmodules::VantaCommon::Config;
namespace CrossPromo = VantaSubmodules::VantaCommon::CrossPromo;

// Returns its config by reference, so a test can edit the public field and later reads through the
// interface see the change.
class FakeAppConfigProvider : public Config::IAppConfigProvider {
public:
    Config::AppConfig config;
    const Config::AppConfig& AppConfig() const override { return config; }
};

// Only Pause/Resume matter to the view; the rest answers neutrally.
class FakeAdsService : public Ads::IAdsService {
public:
    // A multiset, because one suspender may pause more than once and each pause needs its own
    // resume.
    std::multiset<Ads::Suspender> bannerPauses;
    // Counts banner calls only. A resume that matches no pause is still counted.
    int pauseCalls = 0, resumeCalls = 0;

    engine::Event<>& OnBannerStateUpdated() override { return _event; }
    void Init(const std::vector<Ads::AdsType>&) override {}
    // The callback runs before the call returns and reports that no reward was earned.
    void ShowReward(std::function<void(bool)> cb) override { cb(false); }
    void ShowRewardedInterstitial(std::function<void(bool)> cb) override { cb(false); }
    void ShowInterstitial(std::function<void()> cb) override { cb(); }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return !bannerPauses.empty(); }
    engine::Vec2 GetBannerSize() override { return {0, 0}; }
    void Pause(Ads::AdsType type, Ads::Suspender s) override {
        if (type != Ads::AdsType::Banner) return;
        ++pauseCalls;
        bannerPauses.insert(s);
    }
    void Resume(Ads::AdsType type, Ads::Suspender s) override {
        if (type != Ads::AdsType::Banner) return;
        ++resumeCalls;
        // Erasing by iterator removes one entry, while erasing by value would drop all equal ones.
        // Two pauses by the same suspender followed by one resume leave the banner paused.
        if (auto it = bannerPauses.find(s); it != bannerPauses.end()) bannerPauses.erase(it);
    }
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(Ads::AdsType) const override { return true; }
    bool IsReadyForShow(Ads::AdsType) override { return false; }
    bool IsReadyForShow_RealAd(Ads::AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

private:
    engine::Event<> _event;
};

class CrossPromoViewFixture : public ::testing::Test {
protected:
    // contentDir: the real build content unless a test brings its own.
    void Boot(const std::string& contentDir = CELLBREAK_CONTENT_DIR,
              std::vector<std::string> promos = {"vault-runner"}) {
        // Saved before the next lines change anything. A second Boot without a TearDown between
        // would save openUrls as the false set here.
        _savedLocale = engine::Application::info().defaultLocale;
        _savedOpen = engine::Application::info().openUrls;
        engine::Application::info().openUrls = false;
        // The promotion list is in place before the view exists, so the view finds it however
        // early it reads the configuration.
        provider.config.CrossPromoConfig.AvailableCrossPromos[Config::StoreId::DEFAULT] =
            std::move(promos);
        engine::RuntimeOptions options;
        options.contentDir = contentDir;
        options.dataDir = _data.path();
        options.logToStderr = false;
        options.logToFile = false;
        _runtime = std::make_unique<engine::Runtime>(options);
        container = std::make_unique<engine::di::Container>(_runtime->loaderPtr());
        // The container gets the addresses of fixture members, so the fakes must outlive it.
        container->Bind<Config::IAppConfigProvider>().FromInstance(&provider);
        container->Bind<Ads::IAdsService>().FromInstance(&ads);
        container->Start();
        container->AttachToEngine(_runtime->engine());
        engine::GameObject* root = container->InstantiatePrefab("CrossPromoAdsView");
        // A failed assertion here leaves Boot only, not the calling test, which then goes on with
        // a null view.
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<CrossPromo::CrossPromoAdsView>();
        ASSERT_NE(view, nullptr);
        view->Init();
        Frames(1);
        for (const auto& line : log().Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << "setting up the view: " << line.text;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        // Covers a test that never booted, and the framework's own call after a test has already
        // called TearDown by hand.
        if (!_runtime) return;
        container.reset();
        _runtime.reset();
        engine::Application::info().defaultLocale = _savedLocale;
        engine::Application::info().openUrls = _savedOpen;
    }

    engine::Runtime& rt() { return *_runtime; }
    engine::LogCapture& log() { return *_runtime->capture(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _runtime->Step();
    }
    // Runs frames of 1/60 s until seconds of real time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    static engine::GameObject* Obj(const std::string& path) {
        // Only the first slash splits the path: "A/B/C" finds the object "A" and then asks its
        // transform for "B/C".
        size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::FindIncludingInactive(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    // Null means either that the object is missing or that it lacks the component.
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Presses and releases the primary button at the centre of the element's screen rectangle.
    void Tap(const std::string& path) {
        auto* rtf = Get<engine::RectTransform>(path);
        ASSERT_NE(rtf, nullptr) << path;
        engine::Vec2 c = rtf->ScreenRect().center();
        // Press and release go into separate frames, so the UI sees the button held for one frame
        // before it comes up.
        engine::Input::QueuePointerButton(true, c);
        Frames(1);
        engine::Input::QueuePointerButton(false, c);
        Frames(1);
    }
    CrossPromo::CrossPromoAdsWindowFullScreen* Open() const {
        return view->ActiveFullScreenWindow();
    }
    // A missing object counts as inactive, so a false result does not prove that the path exists.
    static bool Active(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }

    FakeAppConfigProvider provider;
    FakeAdsService ads;
    std::unique_ptr<engine::di::Container> container;
    CrossPromo::CrossPromoAdsView* view = nullptr;

private:
    // Declared before the runtime and so destroyed after it, which keeps the data folder in place
    // while the runtime lives.
    testing_support::TempDir _data;
    std::unique_ptr<engine::Runtime> _runtime;
    std::string _savedLocale;
    bool _savedOpen = true;
};

}  // namespace crosspromo_testing
