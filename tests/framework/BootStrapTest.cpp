// Start-up bindings: the installer in the real start scene, single instances under every
// contract, eager and lazy creation, the list the ads service is started with, and the
// start-up failure when the configuration is missing.

#include <gtest/gtest.h>

#include "consent/ConsentService.h"

#include "ads/AdsService.h"
#include "ads/AdvController.h"
#include "framework/ApplicationEventService.h"
#include "framework/BootStrapInstaller.h"
#include "framework/ExternalCmdsService.h"
#include "engine/core/HostPage.h"
#include "framework/MonetizationInstaller.h"
#include "framework/SignalService.h"
#include "tests/ads/AdsTestSupport.h"

namespace framework_test {
namespace {

using namespace VantaSubmodules::VantaCommon;
using AdsService::AdsType;

// An ads service that records Init and nothing else.
class InitRecorder : public AdsService::IAdsService {
public:
    engine::Event<>& OnBannerStateUpdated() override { return _event; }
    void Init(const std::vector<AdsType>& types) override {
        // Counting the calls lets a test tell one start from two, since initTypes holds only the
        // list of the latest call.
        ++inits;
        initTypes = types;
    }
    // Answers at once with false, so a caller waiting for the result is not left hanging. The
    // check matters because calling an empty std::function throws.
    void ShowReward(std::function<void(bool)> c) override { c ? c(false) : void(); }
    void ShowRewardedInterstitial(std::function<void(bool)> c) override { c ? c(false) : void(); }
    void ShowInterstitial(std::function<void()> c) override { c ? c() : void(); }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    engine::Vec2 GetBannerSize() override { return {}; }
    void Pause(AdsType, AdsService::Suspender) override {}
    void Resume(AdsType, AdsService::Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) override { return false; }
    bool IsReadyForShow_RealAd(AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

    int inits = 0;
    std::vector<AdsType> initTypes;

private:
    engine::Event<> _event;
};

// The real content and settings, the data folder in a temp directory, no network.
class RealStart {
public:
    // The order matters: the store is cleared, the settings file is read, and only then is the
    // endpoint set, so the loopback value is written last. A test that needs another setting
    // changes it after this constructor and before Boot.
    RealStart() {
        engine::Settings::Clear();
        engine::Settings::LoadFile(std::string(CELLBREAK_CONTENT_DIR) + "/settings.json");
        engine::Settings::Set("remotePriorityEndpoint", "http://127.0.0.1:9");
        engine::Reachability::SetOverride(
            engine::Reachability::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Application::info().persistentDataPath = data.path();
        // The container is static state, so one left by an earlier test would otherwise be found
        // by the next start scene.
        Framework::AppContainer::Reset();
    }
    // The runtime goes first, while the data folder and the container it worked with still exist.
    // The overrides are undone after it, so the next test does not inherit them.
    ~RealStart() {
        runtime.reset();
        Framework::AppContainer::Reset();
        engine::Reachability::SetOverride(std::nullopt);
        engine::Application::info().persistentDataPath.clear();
    }
    // Call it once per RealStart: a second call would construct the new runtime before the
    // assignment destroys the old one. The returned reference is valid as long as this RealStart
    // lives.
    engine::Runtime& Boot() {
        engine::RuntimeOptions options;
        options.contentDir = CELLBREAK_CONTENT_DIR;
        options.dataDir = data.path();
        // The tests read log lines through the runtime's capture, so neither stderr nor a log file
        // is needed.
        options.logToStderr = options.logToFile = false;
        runtime = std::make_unique<engine::Runtime>(options);
        return *runtime;
    }
    // Gives the position of the first living object with this name, which the tests read as its
    // place in the order of creation. Destroyed objects are passed over but still count as
    // positions, so results are for comparing, not for counting.
    int IndexOf(const std::string& name) const {
        const auto& objects = engine::Engine::Get().objects();
        for (size_t i = 0; i < objects.size(); ++i)
            if (!objects[i]->IsDestroyed() && objects[i]->name() == name)
                return static_cast<int>(i);
        // A missing object sorts before every real position, so callers check for a result of at
        // least 0 before comparing two indices.
        return -1;
    }

    // Members are destroyed in reverse order, so the settings guard outlives both the temp
    // directory and the runtime.
    ads_test::SettingsGuard settings;
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST(FrameworkBootStrapTest, StartSceneBindsOneInstancePerServiceUnderEveryContract) {
    RealStart start;
    engine::Runtime& rt = start.Boot();
    ASSERT_TRUE(rt.LoadScene("Start"));
    EXPECT_FALSE(Framework::StartupFailed());
    engine::di::Container* container = Framework::AppContainer::Get();
    ASSERT_NE(container, nullptr);

    auto* ads = container->Resolve<AdsService::IAdsService>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads, container->Resolve<AdsService::IAdsService>());
    auto* concrete = container->Resolve<AdsService::AdsService>();
    // The cast comes before the comparison because a class with several bases can have a different
    // address for each of them. The two pointers are equal only if both contracts lead to the same
    // object.
    EXPECT_EQ(static_cast<AdsService::IAdsService*>(concrete), ads);
    EXPECT_EQ(static_cast<AdsService::IAdsDebugInfo*>(concrete),
              container->Resolve<AdsService::IAdsDebugInfo>());
    EXPECT_EQ(
        container->Resolve<Config::IAppConfigProvider>(),
        static_cast<Config::IAppConfigProvider*>(container->Resolve<Config::AppConfigProvider>()));
    EXPECT_EQ(container->Resolve<Framework::ISignalService>(),
              container->Resolve<Framework::ISignalService>());
    auto* consent = container->Resolve<ConsentService::ConsentService>();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(container->Resolve<ConsentService::IConsentService>(),
              static_cast<ConsentService::IConsentService*>(consent));
    EXPECT_EQ(container->Resolve<ConsentService::IConsentServiceDebug>(),
              static_cast<ConsentService::IConsentServiceDebug*>(consent));
    // A consent service that exists could still lack its flow, so this is checked apart from the
    // bindings.
    EXPECT_NE(consent->Implementation(), nullptr) << "the consent SDK's flow";

    // Eager services were made in binding order; the routine host and the dispatcher only
    // when the ads service's Init asked for them.
    int adsObject = start.IndexOf("AdsService"), focus = start.IndexOf("ApplicationEventService");
    int host = start.IndexOf("GlobalCoroutinePlayer"),
        dispatcher = start.IndexOf("MainThreadDispatcher");
    // The four presence checks come first because IndexOf gives -1 for a missing object, and -1 <
    // focus would let the order check pass wrongly.
    ASSERT_GE(adsObject, 0);
    ASSERT_GE(focus, 0);
    ASSERT_GE(host, 0);
    ASSERT_GE(dispatcher, 0);
    // Three comparisons of neighbours fix the whole order: ads service, focus notifier, routine
    // host, dispatcher.
    EXPECT_LT(adsObject, focus);
    EXPECT_LT(focus, host);
    EXPECT_LT(host, dispatcher);

    // The facade of the start scene was injected although it woke before the container.
    rt.Step();
    auto* facade = AdsService::AdvController::instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_TRUE(facade->RewardIsReady()) << "the backfill is set up at once and ready for rewards";
    // The log tells the two outcomes apart: the banner request reached a service, and the line for
    // a missing service was never written.
    EXPECT_TRUE(rt.capture()->Contains("Ads.ShowHideBanner - True"));
    EXPECT_FALSE(rt.capture()->Contains("Ads.ShowHideBanner: there is no ads service"));
}

TEST(FrameworkBootStrapTest, TheExternalCommandsBridgeExistsFromStartOnlyInsideAHostingPage) {
    for (bool hosted : {false, true}) {
        // A fresh start for each pass resets the container, so the bridge bound in one pass cannot
        // be seen in the other.
        RealStart start;
        auto page = std::make_shared<engine::LocalHostPage>();
        // The page has to be in place before the scene loads, because whether the bridge exists is
        // settled during start-up.
        if (hosted) engine::HostPage::SetHost(page);
        engine::Runtime& rt = start.Boot();
        ASSERT_TRUE(rt.LoadScene("Start"));
        // One comparison covers both passes: the object must be absent when hosted is false and
        // present when it is true.
        EXPECT_EQ(engine::GameObject::Find("ExternalCmdsService") != nullptr, hosted);
        if (hosted) {
            auto* bridge = Framework::AppContainer::Get()->Resolve<Framework::IExternalCmdsService>();
            ASSERT_NE(bridge, nullptr);
            EXPECT_EQ(bridge, Framework::AppContainer::Get()->Resolve<Framework::IExternalCmdsService>());
            bridge->ShowRateNativeDialog();
            // Comparing the whole list also shows that start-up itself sent the page no command.
            EXPECT_EQ(page->calls(), (std::vector<std::string>{"ShowRateNative"}));
        }
        // The host is static state and would outlive this pass, so it is cleared before the next
        // start or test.
        engine::HostPage::SetHost(nullptr);
    }
}

TEST(FrameworkBootStrapTest, StartSceneGoesOnToTheMainMenuKeepingTheFacade) {
    RealStart start;
    engine::Runtime& rt = start.Boot();
    ASSERT_TRUE(rt.LoadScene("Start"));
    // The scene change is not finished when LoadScene returns; the menu is expected to be active
    // after two frames.
    rt.Step();
    rt.Step();
    EXPECT_EQ(rt.engine().activeSceneName(), "MenuStart");
    // Checked before the next line goes through the pointer, as a facade destroyed with its scene
    // would leave nothing to read.
    ASSERT_NE(AdsService::AdvController::instance(), nullptr);
    EXPECT_EQ(AdsService::AdvController::instance()->gameObject().sceneIndex(), -1)
        << "the facade survives";
}

TEST(FrameworkBootStrapTest, ASecondStartSceneKeepsTheContainer) {
    RealStart start;
    engine::Runtime& rt = start.Boot();
    ASSERT_TRUE(rt.LoadScene("Start"));
    // The addresses from the first load are kept so that the second load can be compared with
    // them.
    engine::di::Container* container = Framework::AppContainer::Get();
    auto* ads = container->Resolve<AdsService::IAdsService>();
    ASSERT_TRUE(rt.LoadScene("Start"));
    EXPECT_EQ(Framework::AppContainer::Get(), container);
    EXPECT_EQ(container->Resolve<AdsService::IAdsService>(), ads);
    // Resolving the same pointer would not reveal an extra service object made by the second load,
    // so the living components are counted as well.
    int services = 0;
    for (auto& obj : rt.engine().objects())
        if (!obj->IsDestroyed() && obj->GetComponent<AdsService::AdsService>()) ++services;
    EXPECT_EQ(services, 1);
}

TEST(FrameworkBootStrapTest, MissingConfigurationStopsStartUpWithOneErrorNamingIt) {
    RealStart start;
    // Replaces the identifier from the settings file. It has to happen before Boot, and the path
    // looked up then becomes AppConfig/ followed by this name.
    engine::Settings::Set("applicationIdentifier", "com.example.missing");
    engine::Runtime& rt = start.Boot();
    // The result is left unchecked because the failure is judged by the start-up flag, its text
    // and the log.
    rt.LoadScene("Start");
    EXPECT_TRUE(Framework::StartupFailed());
    EXPECT_NE(Framework::AppContainer::StartupFailure().find("AppConfig/com.example.missing"),
              std::string::npos);
    int errors = 0;
    for (const auto& line : rt.capture()->Lines()) {
        // Lines of other levels may appear freely; only errors are counted, and each of them must
        // name the missing path in quotes.
        if (line.level != engine::LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find("'AppConfig/com.example.missing'"), std::string::npos)
            << line.text;
    }
    EXPECT_EQ(errors, 1) << "one clear error, and the ads service is not started";
    EXPECT_FALSE(rt.capture()->Contains("RemotePriority"));
}

// A container with the monetization bindings, the ads service replaced by a recorder (bound
// first, so it keeps the contract), and an installer that never woke.
class FrameworkInstallerTest : public ::testing::Test {
protected:
    // Builds by hand what the start scene would do: a container on the runtime's loader, then the
    // bindings, then Start. The eager services are made in Start, so every binding has to be in
    // place before it.
    void SetUp() override {
        engine::Runtime& rt = start.Boot();
        container = std::make_unique<engine::di::Container>(rt.loaderPtr());
        // The container is given the address of a fixture member, which must therefore outlive it.
        container->Bind<AdsService::IAdsService>().FromInstance(&recorder);
        engine::GameObject* obj = rt.engine().CreateObject("Installer");
        // Deactivated before the component is added, so the installer does not wake and set up a
        // container of its own beside this one.
        obj->SetActive(false);
        installer = obj->AddComponent<Framework::BootStrapInstaller>();
        installer->_adsService = "AdsService";
        installer->InstallBindings(*container);
        container->Start();
    }
    // The declaration order is also the order of safety: the container is destroyed first, then
    // the recorder it points to, and the runtime last. The installer belongs to its engine object
    // and is not deleted here.
    RealStart start;
    InitRecorder recorder;
    std::unique_ptr<engine::di::Container> container;
    Framework::BootStrapInstaller* installer = nullptr;
};

TEST_F(FrameworkInstallerTest, InitializeStartsTheAdsServiceWithTheGamesFourTypesInOrder) {
    // SetUp has already run Start, so the single call is on record before the test body begins.
    EXPECT_EQ(recorder.inits, 1);
    EXPECT_EQ(recorder.initTypes, (std::vector<AdsType>{AdsType::Reward, AdsType::AppOpen,
                                                        AdsType::Interstitial, AdsType::Banner}));
}

TEST_F(FrameworkInstallerTest, RoutineHostAndDispatcherAreMadeOnFirstRequestOnly) {
    // Not among the eager services: the first request for them is the consent service's
    // Initialize (the ads service is a recorder here), after every eager service was made.
    int focus = start.IndexOf("ApplicationEventService");
    // Without this check a missing notifier would give -1, and the two comparisons below would
    // hold for any object found.
    EXPECT_GE(focus, 0) << "eager";
    EXPECT_GT(start.IndexOf("GlobalCoroutinePlayer"), focus);
    EXPECT_GT(start.IndexOf("MainThreadDispatcher"), focus);
    // By now the object exists, so both requests must return it and not make another.
    auto* host = container->Resolve<Framework::GlobalCoroutinePlayer>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(container->Resolve<Framework::GlobalCoroutinePlayer>(), host);
    auto* executor = container->Resolve<Framework::IMainThreadExecutor>();
    EXPECT_EQ(container->Resolve<Framework::IMainThreadExecutor>(), executor);
    // The contract hides the concrete type; the cast shows that the real dispatcher stands behind
    // it.
    EXPECT_NE(dynamic_cast<Framework::MainThreadDispatcher*>(executor), nullptr);
}

}  // namespace
}  // namespace framework_test
