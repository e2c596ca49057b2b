#pragma once
// The real game content booted headless for episode tests: a view is loaded by name and driven
// through the script driver (real taps, holds, waits) with the hooks the executable installs;
// the store is an in-memory one per test. A fake ads service behind a real AdvController lets a
// test see and answer interstitials.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvController.h"
#include "ads/FullscreenAdWindows.h"
#include "ads/IAdsService.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace episode_testing {

namespace ads = VantaSubmodules::VantaCommon::AdsService;

// An ads service that keeps interstitial callbacks until the test answers them.
class FakeAdsService : public ads::IAdsService {
public:
    std::vector<std::function<void()>> interstitials;

    engine::Event<>& OnBannerStateUpdated() override { return _banner; }
    void Init(const std::vector<ads::AdsType>&) override {}
    void ShowReward(std::function<void(bool)> cb) override {
        if (cb) cb(false);
    }
    void ShowRewardedInterstitial(std::function<void(bool)> cb) override {
        if (cb) cb(false);
    }
    void ShowInterstitial(std::function<void()> cb) override {
        interstitials.push_back(std::move(cb));
    }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    engine::Vec2 GetBannerSize() override { return {}; }
    void Pause(ads::AdsType, ads::Suspender) override {}
    void Resume(ads::AdsType, ads::Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(ads::AdsType) const override { return true; }
    bool IsReadyForShow(ads::AdsType) override { return false; }
    bool IsReadyForShow_RealAd(ads::AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }
    // Closes the oldest waiting interstitial.
    void CloseInterstitial() {
        ASSERT_FALSE(interstitials.empty());
        auto cb = std::move(interstitials.front());
        interstitials.erase(interstitials.begin());
        if (cb) cb();
    }

private:
    engine::Event<> _banner;
};

class EpisodeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions o;
        o.contentDir = CELLBREAK_CONTENT_DIR;
        o.logToStderr = false;
        o.logToFile = false;
        _rt = std::make_unique<engine::Runtime>(o);
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        _rt.reset();
        engine::Time::SetTimeScale(1);
    }

    engine::Runtime& rt() { return *_rt; }
    engine::LogCapture& log() { return *_rt->capture(); }

    // Loads a view and runs its first frame (Start and the first Update).
    void Load(const std::string& scene) {
        ASSERT_TRUE(_rt->LoadScene(scene)) << scene;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _rt->Step();
    }
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Runs script lines through the driver (taps, follows, expectations). Returns its status.
    int Play(const std::string& script) {
        engine::ScriptDriver driver(Hooks(), _rt->capture(), 60);
        int status = driver.RunText(script, "test");
        if (status != 0) ADD_FAILURE() << driver.lastMessage();
        return status;
    }
    engine::ScriptHooks Hooks() {
        engine::ScriptHooks hooks;
        hooks.step = [this] { _rt->Step(); };
        hooks.uiRect = [](engine::GameObject* obj) -> std::optional<engine::Rect> {
            if (auto* r = obj->GetComponent<engine::RectTransform>()) return r->ScreenRect();
            return std::nullopt;
        };
        hooks.text = [](engine::GameObject* obj) -> std::optional<std::string> {
            if (auto* t = obj->GetComponent<engine::Text>()) return t->text;
            if (auto* t = obj->GetComponentInChildren<engine::Text>(true)) return t->text;
            return std::nullopt;
        };
        hooks.adClose = ads::FullscreenAdWindows::MakeAdCloseHook([this] { _rt->Step(); }, 60);
        return hooks;
    }

    // A surviving ads facade over the fake service (as the start scene would leave it).
    void InstallFacade() {
        engine::GameObject* go = rt().engine().CreateObject("AdvController");
        auto* adv = go->AddComponent<ads::AdvController>();
        adv->Construct(&fakeAds);
        Frames(1);
    }

    static engine::GameObject* Obj(const char* name) {
        return engine::GameObject::FindIncludingInactive(name);
    }
    template <class T>
    static T* Get(const char* name) {
        engine::GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Active(const char* name) {
        engine::GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    static int Key(const char* key) { return engine::PlayerPrefs::GetInt(key); }
    static void SetKey(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }
    static std::string Scene() { return engine::SceneManager::GetActiveSceneName(); }

    FakeAdsService fakeAds;

private:
    std::unique_ptr<engine::Runtime> _rt;
};

}  // namespace episode_testing
