// The developer tools: the switch at start (trusted or not, development builds, an unknown
// device), tool buttons from ordered tool lists, one panel at a time, the hidden gesture, the
// six taps on trusted devices, the ads panel over the implementations, the general panel and the
// frame-rate meter.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/IAdsImplementation.h"
#include "ads/IAdsService.h"
#include "devtools/AdsCheatPanel.h"
#include "devtools/CheatBtnForTrustedDevice.h"
#include "devtools/CheatService.h"
#include "devtools/DevToolsLog.h"
#include "devtools/GeneralCheatPanel.h"
#include "devtools/GestureCodeCatcher.h"
#include "devtools/SimpleFpsMeter.h"
#include "devtools/UiStack.h"
#include "sdk/Sandbox.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/di/Container.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestContent.h"

namespace devtools_test {
namespace {

using namespace Vanta_common::Cheats;
namespace AdsNs = VantaSubmodules::VantaCommon::AdsService;
using AdsNs::AdsType;

// The one identifier that SetUp puts into trustedDevices. The all-"f" identifier used elsewhere is
// not in that list and so counts as untrusted.
constexpr const char* kTrusted = "0123456789abcdef0123456789abcdef";
// The service's own key, so the tests seed and read the same stored switch that the service uses.
constexpr const char* kKey = CheatService::CHEAT_SERVICE_PREFS_KEY;

// An ad implementation that records the direct calls and answers states the test sets.
class FakeImpl : public AdsNs::IAdsImplementation {
public:
    explicit FakeImpl(std::string id) : id(std::move(id)) {}
    std::string id;
    // Read with operator[], so a type the test never set answers false.
    std::map<AdsType, bool> ready, executing;
    // Kept in call order, so a test can compare the whole sequence and notice an extra call.
    std::vector<std::string> calls;
    std::string ImplId() const override { return id; }
    std::string Description() const override { return id + " stand-in"; }
    std::string PriorityId() const override { return id; }
    void Init(const std::vector<AdsType>&) override {}
    // The comma operator records the call first and then runs the callback, all before returning.
    void ShowReward(std::function<void(bool)> cb) override { calls.push_back("ShowReward"), cb(false); }
    void ShowRewardedInterstitial(std::function<void(bool)> cb) override {
        calls.push_back("ShowRewardedInterstitial"), cb(false);
    }
    void ShowInterstitial(std::function<void()> cb) override { calls.push_back("ShowInterstitial"), cb(); }
    // The banner changes its own executing state, so a second press on the panel's banner button
    // finds it running and hides it.
    void ShowBanner() override { calls.push_back("ShowBanner"); executing[AdsType::Banner] = true; }
    void HideBanner() override { calls.push_back("HideBanner"); executing[AdsType::Banner] = false; }
    engine::Vec2 GetBannerSize() override { return {}; }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return _e; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _e; }
    bool IsReadyForShow(AdsType t) override { return ready[t]; }
    bool IsExecutionNow(AdsType t) override { return executing[t]; }
    void Dispose() override {}

private:
    engine::Event<> _e;
};

class FakeDebugInfo : public AdsNs::IAdsDebugInfo {
public:
    // Filled by the test before it opens the ads panel, which builds its buttons from this list.
    std::vector<std::shared_ptr<AdsNs::IAdsImplementation>> impls;
    const std::vector<std::shared_ptr<AdsNs::IAdsImplementation>>& Implementations() const override { return impls; }
};

// The real developer-tools prefabs and resources would need the whole content; this fixture
// writes small ones of the same shape.
class DevToolsTest : public ::testing::Test {
protected:
    // Settings and content files are written before Boot, and the container comes after it because
    // it needs the runtime's loader. The device data is set last, before a test starts its
    // service.
    void SetUp() override {
        engine::Settings::Set("trustedDevices", nlohmann::json::array({kTrusted}));
        // Off by default here; the test of the switch at start turns it on itself.
        engine::Settings::Set("devToolsAtStartInDevelopment", false);
        engine::Settings::Set("gestureCode", nlohmann::json::array({"Up", "Up", "Down", "Down", "Left", "Right",
                                                                     "Left", "Right", "Tap", "Tap"}));
        game.content.Write("resources/CheatPanels/Second.json", R"({"_order": 2, "_cheatToolList": ["Ads"]})");
        // "Nowhere" is a tool without a matching prefab, so it gets a button but can open no
        // panel.
        game.content.Write("resources/CheatPanels/First.json", R"({"_order": 1, "_cheatToolList": ["General", "Nowhere"]})");
        // Lies in the same folder without a tool list, and must add no buttons.
        game.content.Write("resources/CheatPanels/notes.json", R"({"text": "not a tool list"})");
        game.Prefab("CheatPanels_BtnCheatTool", R"({"name": "BtnCheatTool", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 50]}, {"type": "BtnCheatTool"}, {"type": "Text"}]})");
        // The tool id "General" leads to this prefab, and "_appInfo" names the child that receives
        // the text.
        game.Prefab("CheatPanels_General", R"({"name": "General", "components": [
            {"type": "RectTransform"}, {"type": "GeneralCheatPanel", "_appInfo": "AppInfo"}],
            "children": [{"name": "AppInfo", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        game.Prefab("CheatPanels_Ads", R"({"name": "Ads", "components": [
            {"type": "RectTransform"}, {"type": "AdsCheatPanel", "_list": "AdsList", "_implInfo": "ImplInfo"}],
            "children": [{"name": "AdsList", "components": [{"type": "RectTransform"}]},
                         {"name": "ImplInfo", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        game.Prefab("CheatPanels_AdsBtn", R"({"name": "AdsBtn", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "AdsBtn"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        game.Prefab("CheatPanels_Separator", R"({"name": "Separator", "components": [{"type": "RectTransform"}, {"type": "Text"}]})");
        // StartService looks up CheatCanvas, ToolBar and Panels by these names.
        game.Scene("Tools", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "CheatCanvas", "components": [{"type": "RectTransform"}], "children": [
              {"name": "ToolBar", "components": [{"type": "RectTransform"}]},
              {"name": "Panels", "components": [{"type": "RectTransform"}]}]}]}]})");
        // The fixed size matters to later numbers: the swipe limit of 256, the reported resolution
        // and the font size of the frame-rate meter all follow from 1280x720.
        game.Boot(testing_support::Screen(1280, 720));
        ASSERT_TRUE(game.rt().LoadScene("Tools"));
        container = std::make_unique<engine::di::Container>(game.rt().loaderPtr());
        container->Bind<AdsNs::IAdsDebugInfo>().FromInstance(&debugInfo);
        container->Start();
        // A test begins as an untrusted device with a release build unless it changes this before
        // calling StartService.
        engine::Application::info().deviceUniqueIdentifier = "ffffffffffffffffffffffffffffffff";
        engine::Application::info().isDevelopmentBuild = false;
        // The log copy is written below this path, so it lands in the test's own data folder.
        engine::Application::info().persistentDataPath = game.dataDir();
    }
    void TearDown() override {
        // Settings and application info are shared by the whole process and would carry over into
        // other tests.
        engine::Settings::Clear();
        engine::Application::info().deviceUniqueIdentifier.clear();
        engine::Application::info().isDevelopmentBuild = false;
    }
    // A service on its own object, wired to the scene's canvas, started.
    CheatService* StartService() {
        engine::GameObject* obj = game.rt().engine().CreateObject("CheatService");
        auto* s = obj->AddComponent<CheatService>();
        // An earlier service in the same test may have left the canvas or the tool bar inactive,
        // so the lookup has to include inactive objects.
        s->_canvas = engine::GameObject::FindIncludingInactive("CheatCanvas");
        s->_toolBar = engine::GameObject::FindIncludingInactive("ToolBar");
        s->_cheatPanelsParent = &engine::GameObject::FindIncludingInactive("Panels")->transform();
        // The fields and the container must be in place before the next frame, in which the
        // service starts. The caller gets it back with its switch already decided.
        s->Construct(container.get());
        game.rt().Step();
        return s;
    }
    bool CanvasActive() { return engine::GameObject::FindIncludingInactive("CheatCanvas")->activeSelf(); }

    // Declared before the container, as is debugInfo, so both are destroyed after the container
    // that uses them.
    testing_support::TestGame game;
    FakeDebugInfo debugInfo;
    std::unique_ptr<engine::di::Container> container;
};

TEST_F(DevToolsTest, TheSwitchAtStartDependsOnTheDeviceAndTheBuild) {
    // "stored" is the saved switch before the service starts, "on" the state expected after the
    // start, and "storedAfter" what must then be saved.
    struct Case {
        const char* device;
        bool development;
        int stored;
        bool on;
        int storedAfter;
    };
    const Case cases[] = {
        {"ffffffffffffffffffffffffffffffff", false, 1, false, 0},  // untrusted: forced off every start
        {kTrusted, false, 1, true, 1},                               // trusted: the last state stays
        {kTrusted, false, 0, false, 0},
        {"ffffffffffffffffffffffffffffffff", true, 0, true, 1},   // development builds: always on
        {"", false, 1, false, 0},                                    // no identifier: as untrusted
    };
    for (const Case& c : cases) {
        engine::Application::info().deviceUniqueIdentifier = c.device;
        engine::Application::info().isDevelopmentBuild = c.development;
        // On for all the cases, yet the release rows with a stored 0 or an untrusted device still
        // stay off, which shows that the setting acts only in development builds.
        engine::Settings::Set("devToolsAtStartInDevelopment", true);
        engine::PlayerPrefs::SetInt(kKey, c.stored);
        // Cleared for each case, so the log check below sees only the messages of this start.
        game.rt().capture()->Clear();
        CheatService* s = StartService();
        EXPECT_EQ(s->IsEnabled(), c.on) << c.device << " development " << c.development;
        EXPECT_EQ(CanvasActive(), c.on);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kKey, -1), c.storedAfter);
        // The message is expected only for the empty identifier. An untrusted device that has an
        // identifier starts without it.
        EXPECT_EQ(game.rt().capture()->Contains("Vanta(BootStrapper): Device not recognized"), *c.device == 0);
        // The frame that follows completes the destruction, so the next case does not run beside
        // the old service.
        engine::GameObject::Destroy(&s->gameObject());
        game.rt().Step();
    }
}

TEST_F(DevToolsTest, ToolButtonsFollowTheListOrderAndOnePanelIsOpenAtATime) {
    CheatService* s = StartService();
    std::vector<std::string> ids;
    // The button order must be that of the lists by "_order", and within a list that of its
    // entries.
    for (auto& b : s->toolButtons()) ids.push_back(b->_cheatPanelId);
    EXPECT_EQ(ids, (std::vector<std::string>{"General", "Nowhere", "Ads"})) << "order 1 before order 2";
    engine::GameObject* bar = engine::GameObject::FindIncludingInactive("ToolBar");
    EXPECT_FALSE(bar->activeSelf()) << "the tool bar starts closed";

    // The device is untrusted, so the service started off and has to be enabled first.
    s->Enable();
    s->OpenToolBar();
    s->toolButtons()[0]->OnClick();
    EXPECT_FALSE(bar->activeSelf()) << "choosing a tool closes the bar";
    BaseCheatPanel* general = s->openedCheatPanel();
    ASSERT_NE(dynamic_cast<GeneralCheatPanel*>(general), nullptr);
    // The panel needs a frame after opening before its text is filled in.
    game.rt().Step();
    EXPECT_NE(engine::GameObject::FindIncludingInactive("AppInfo")->GetComponent<engine::Text>()->text.find(
                  ">>>APPLICATION INFO:"),
              std::string::npos);

    s->OpenToolBar();
    // The general panel is still open here. Choosing a tool closes the old panel even though no
    // new one can take its place.
    s->CheatToolClick("Nowhere");
    EXPECT_EQ(s->openedCheatPanel(), nullptr) << "no template, nothing opens";
    EXPECT_FALSE(bar->activeSelf()) << "and the bar still closes";
    // Destruction takes effect with the frame, so the lookup would still find the panel without
    // this step.
    game.rt().Step();
    EXPECT_EQ(engine::GameObject::Find("General"), nullptr) << "the open panel was destroyed";

    // An id with path parts must not reach a file outside the panels; it opens nothing, like any
    // unknown id.
    s->CheatToolClick("../scenes/Tools");
    EXPECT_EQ(s->openedCheatPanel(), nullptr);
}

TEST_F(DevToolsTest, GesturesAreClassifiedAndTheLastTenMatchingTheCodeToggle) {
    struct Case {
        float x1, y1;
        SwypeType want;
    };
    const int min = 256;  // a fifth of 1280
    // The limit applies to the whole length of the movement. 200 by 200 is about 283 long, past
    // 256 but diagonal, so it gives None; 255 along one axis is still a Tap. A positive y means
    // Up.
    const Case cases[] = {{10, 10, SwypeType::Tap},   {300, 0, SwypeType::Right}, {0, 300, SwypeType::Up},
                          {-300, 0, SwypeType::Left}, {0, -300, SwypeType::Down}, {200, 200, SwypeType::None},
                          {255, 0, SwypeType::Tap}};
    for (const Case& c : cases)
        EXPECT_EQ(GestureCodeCatcher::Classify(0, 0, c.x1, c.y1, min), c.want) << c.x1 << "," << c.y1;

    CheatService* s = StartService();
    auto* catcher = s->gameObject().AddComponent<GestureCodeCatcher>();
    // Lets the catcher start before gestures are recorded.
    game.rt().Step();
    ASSERT_FALSE(s->IsEnabled());
    // With the ten gestures of the code this makes eleven. The oldest falls out, so the remaining
    // ten are exactly the code.
    catcher->Record(SwypeType::Left);  // an eleventh, older gesture is dropped
    for (SwypeType g : GestureCodeCatcher::Code()) catcher->Record(g);
    EXPECT_EQ(catcher->gestures().size(), 10u);
    EXPECT_TRUE(s->IsEnabled());
    // The ten recorded gestures still match the code at this point, so None must not toggle the
    // switch a second time either.
    catcher->Record(SwypeType::None);
    EXPECT_EQ(catcher->gestures().size(), 10u) << "a diagonal records nothing";
    // The list is not cleared: the same code again toggles back.
    for (SwypeType g : GestureCodeCatcher::Code()) catcher->Record(g);
    // During the second entry the list shifts by one gesture at a time and matches the code again
    // only after the tenth, so the switch changes once and ends up off.
    EXPECT_FALSE(s->IsEnabled());
}

TEST_F(DevToolsTest, TheHiddenGestureWorksThroughRealPointerInput) {
    CheatService* s = StartService();
    s->gameObject().AddComponent<GestureCodeCatcher>();
    game.rt().Step();
    // Press, movement and release each get their own frame, so the catcher can read a start point
    // and a different end point.
    auto swipe = [&](engine::Vec2 from, engine::Vec2 to) {
        engine::Input::QueuePointerMove(from);
        engine::Input::QueuePointerButton(true, from);
        game.rt().Step();
        engine::Input::QueuePointerMove(to);
        game.rt().Step();
        engine::Input::QueuePointerButton(false, to);
        game.rt().Step();
    };
    // From the centre, 300 pixels exceed the limit of 256 and still stay on the 720-pixel-high
    // screen, at y 660 or 60.
    const engine::Vec2 c{640, 360};
    for (SwypeType g : GestureCodeCatcher::Code()) {
        // A Tap matches none of the conditions below, so it is released where it was pressed.
        engine::Vec2 to = c;
        if (g == SwypeType::Up) to.y += 300;
        if (g == SwypeType::Down) to.y -= 300;
        if (g == SwypeType::Left) to.x -= 300;
        if (g == SwypeType::Right) to.x += 300;
        swipe(c, to);
    }
    EXPECT_TRUE(s->IsEnabled());
}

TEST_F(DevToolsTest, SixTapsOnATrustedDeviceToggleAndElsewhereNothing) {
    for (bool trusted : {true, false}) {
        engine::Application::info().deviceUniqueIdentifier = trusted ? kTrusted : "ffffffffffffffffffffffffffffffff";
        // A trusted device keeps its stored state, so a stored 0 makes both rounds begin with the
        // tools off.
        engine::PlayerPrefs::SetInt(kKey, 0);
        CheatService* s = StartService();
        auto* button = game.rt().engine().CreateObject("CheatBtn")->AddComponent<CheatBtnForTrustedDevice>();
        // The button needs its service before the frame in which it starts and finds out whether
        // the device is supported.
        button->Construct(s);
        game.rt().Step();
        EXPECT_EQ(button->isSupported(), trusted);
        for (int i = 0; i < 5; ++i) button->OnClick();
        EXPECT_FALSE(s->IsEnabled()) << "five taps do nothing";
        button->OnClick();
        EXPECT_EQ(s->IsEnabled(), trusted);
        // Holds in both rounds: on the trusted device the sixth tap resets the count, and
        // elsewhere no taps are left over.
        EXPECT_EQ(button->clicksCount(), 0);
        // Six more taps switch the trusted device off again. A count left over from the first
        // round would toggle at the wrong tap.
        for (int i = 0; i < 6; ++i) button->OnClick();
        EXPECT_FALSE(s->IsEnabled()) << "the count started again";
        // Both objects go before the next round, which creates its own service and button.
        engine::GameObject::Destroy(&s->gameObject());
        engine::GameObject::Destroy(&button->gameObject());
        game.rt().Step();
    }
}

TEST_F(DevToolsTest, AdsPanelColoursButtonsByStateAndCallsTheImplementationDirectly) {
    auto admob = std::make_shared<FakeImpl>("Admob");
    auto backfill = std::make_shared<FakeImpl>("BackFill");
    // The position in this list is the index of the button within each ad type: 0 for Admob, 1 for
    // BackFill.
    debugInfo.impls = {admob, backfill};
    admob->ready[AdsType::Interstitial] = true;
    backfill->executing[AdsType::Reward] = true;
    CheatService* s = StartService();
    s->Enable();
    s->CheatToolClick("Ads");
    auto* panel = dynamic_cast<AdsCheatPanel*>(s->openedCheatPanel());
    ASSERT_NE(panel, nullptr);
    game.rt().Step();
    // One entry for each of the five ad types. The lambda collects the captured log, so a failure
    // shows why buttons are missing.
    ASSERT_EQ(panel->buttons().size(), 5u) << [&] {
        std::string all;
        for (auto& l : game.rt().capture()->Lines()) all += l.text + "\n";
        return all;
    }();
    for (auto& [type, list] : panel->buttons()) ASSERT_EQ(list.size(), 2u) << AdsNs::ToString(type);
    EXPECT_NE(engine::GameObject::FindIncludingInactive("ImplInfo")->GetComponent<engine::Text>()->text.find(
                  "\nAdmob Admob stand-in\nBackFill BackFill stand-in"),
              std::string::npos);

    // Neither step alone reaches the refresh interval, but together they make 0.11 s.
    game.rt().Step(0.05);
    game.rt().Step(0.06);  // the first refresh after 0.1 s of real time
    auto colour = [&](AdsType t, int i) { return panel->buttons().at(t)[i]->color(); };
    EXPECT_EQ(colour(AdsType::Interstitial, 0), (engine::Color{0.7f, 1, 0.7f, 1})) << "ready";
    EXPECT_EQ(colour(AdsType::Interstitial, 1), (engine::Color{1, 0.7f, 0.7f, 1})) << "not ready";
    // This implementation was never marked ready for rewards, so running takes precedence over not
    // ready.
    EXPECT_EQ(colour(AdsType::Reward, 1), (engine::Color{0.7f, 0.7f, 1, 1})) << "executing";

    panel->buttons().at(AdsType::Interstitial)[0]->OnClick();
    panel->buttons().at(AdsType::Reward)[1]->OnClick();
    panel->buttons().at(AdsType::RewardedInterstitial)[1]->OnClick();
    // The first press shows the banner, which marks it as executing; the second press sees that
    // and hides it.
    panel->buttons().at(AdsType::Banner)[0]->OnClick();
    panel->buttons().at(AdsType::Banner)[0]->OnClick();
    // Leaves only the messages of the app-open press for the count at the end.
    game.rt().capture()->Clear();
    panel->buttons().at(AdsType::AppOpen)[0]->OnClick();
    // Comparing the full lists also proves that the app-open press never reached the
    // implementation.
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"ShowInterstitial", "ShowBanner", "HideBanner"}));
    EXPECT_EQ(backfill->calls, (std::vector<std::string>{"ShowReward", "ShowRewardedInterstitial"}));
    EXPECT_TRUE(game.rt().capture()->Contains("You can't call AppOpen from AdsService"));
    EXPECT_EQ(game.rt().capture()->Size(), 1u) << "app open only logs";
}

TEST_F(DevToolsTest, SandboxButtonsSteerTheStandInOfTheirNetworkOnly) {
    debugInfo.impls = {std::make_shared<FakeImpl>("Admob"), std::make_shared<FakeImpl>("BackFill")};
    // The network name is the id in lower case, and an empty result means that the panel adds no
    // sandbox buttons for it.
    EXPECT_EQ(AdsCheatPanel::SandboxNetworkOf("UnityAds"), "unityads");
    EXPECT_EQ(AdsCheatPanel::SandboxNetworkOf("BackFill"), "");
    CheatService* s = StartService();
    s->Enable();
    s->CheatToolClick("Ads");
    game.rt().Step();
    EXPECT_NE(engine::GameObject::Find("Sandbox_admob_fill"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Sandbox_backfill_fill"), nullptr) << "the backfill has no stand-in";
    // Object names follow the pattern Sandbox, network, field, so a button can be found without
    // knowing its place in the panel.
    auto press = [](const char* name) { engine::GameObject::Find(name)->GetComponent<AdsBtn>()->OnClick(); };
    press("Sandbox_admob_fill");
    EXPECT_EQ(sdk::Sandbox::Ads("admob").fill, 0);
    engine::Text* caption = TextOf(*engine::GameObject::Find("Sandbox_admob_fill"));
    ASSERT_NE(caption, nullptr);
    // The caption changes during the press itself; no frame runs in between.
    EXPECT_EQ(caption->text, "fill: off");
    press("Sandbox_admob_fill");
    EXPECT_EQ(sdk::Sandbox::Ads("admob").fill, 1);
    // Each press moves on to the next error, and the fourth returns to "none", where the cycle
    // began.
    for (const char* want : {"no_fill", "network", "invalid_request", "none"}) {
        press("Sandbox_admob_loadError");
        EXPECT_EQ(sdk::Sandbox::Ads("admob").loadError, want);
    }
    press("Sandbox_admob_showError");
    EXPECT_EQ(sdk::Sandbox::Ads("admob").showError, 1);
    // A press writes only to the state of the network in the button's name.
    EXPECT_EQ(sdk::Sandbox::Ads("yandex").showError, 0) << "other networks untouched";
}

TEST_F(DevToolsTest, GeneralPanelListsTheFactsInOrderErasesTheStoreAndCopiesTheLog) {
    // Has to come before the messages that are to be kept, because the copy below looks for a line
    // logged after this call.
    DevToolsLog::Install();
    std::string text = GeneralCheatPanel::AppInfoText();
    // Each search starts where the previous line was found, so a fact that appears out of order
    // fails even if it is in the text.
    size_t at = 0;
    for (const char* line : {">>>APPLICATION INFO:", "AppId = ", "version = ", "systemLanguage = ", "OS = ",
                             "InternetActive = ", "installerName = ", ">>>SYSTEM INFO:", "deviceModel = ",
                             "processorCount = ", "deviceUniqueIdentifier = ffffffffffffffffffffffffffffffff",
                             "unsupportedIdentifier = n/a", "Android SDK level = ", ">>>VIDEO INFO:",
                             "ScreenResolution = 1280x720", "AspectRatio = 1.77778", "graphicsDeviceID = "}) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }

    engine::PlayerPrefs::SetInt("Language", 2);
    // Needs no game object, because erasing the store does not touch the panel's UI.
    GeneralCheatPanel panel;
    panel.KillPrefs();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Language"));

    engine::Log::Info("a line to keep");
    // A second panel, this time on an object, is used for the copy.
    auto* p = game.rt().engine().CreateObject("G")->AddComponent<GeneralCheatPanel>();
    p->CopyLog();
    ASSERT_FALSE(p->lastCopy().empty());
    std::ifstream in(p->lastCopy());
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("[info] a line to keep"), std::string::npos);
    // The copy lies directly in the persistent data folder that SetUp pointed at the test's own
    // directory.
    EXPECT_EQ(std::filesystem::path(p->lastCopy()).parent_path(), std::filesystem::path(game.dataDir()));
    // The second copy takes the next free number instead of overwriting the first.
    p->CopyLog();
    EXPECT_NE(p->lastCopy().find("devtools-log-2.txt"), std::string::npos) << "an earlier copy is kept";
}

TEST_F(DevToolsTest, FrameRateMeterShowsOneOverTheFrameTimeTruncated) {
    engine::GameObject* obj = game.rt().engine().CreateObject("Fps", &engine::GameObject::Find("Canvas")->transform());
    // Added before the meter, which sets the size of this rectangle.
    obj->AddComponent<engine::RectTransform>();
    auto* meter = obj->AddComponent<SimpleFpsMeter>();
    // The meter writes into a text on a child object, not on its own.
    engine::GameObject* label = game.rt().engine().CreateObject("FpsLabel", &obj->transform());
    auto* text = label->AddComponent<engine::Text>();
    game.rt().Step(0.03);
    // 1 / 0.03 is 33.3, and the fraction is cut off.
    EXPECT_EQ(meter->_fps, 33);
    EXPECT_EQ(text->text, "33");
    // Integer division: 1280 / 18 gives 71.
    EXPECT_EQ(text->fontSize, 1280 / 18);
    EXPECT_FLOAT_EQ(obj->GetComponent<engine::RectTransform>()->sizeDelta.x, 160);
}

}  // namespace
}  // namespace devtools_test
