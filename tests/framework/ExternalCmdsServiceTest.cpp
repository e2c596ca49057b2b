// The external-commands bridge through the engine's hosting page: outgoing commands reach the
// page by name, incoming page calls reach their callbacks and the event, bad input is refused
// with one line and changes nothing, and the bridge exists from start only inside a page.

#include <gtest/gtest.h>

#include "engine/core/HostPage.h"
#include "framework/AppContainer.h"
#include "framework/ExternalCmdsService.h"
#include "tests/support/TestContent.h"

namespace framework_test {
namespace {

using namespace VantaSubmodules::VantaCommon::Framework;
using engine::HostArgument;

// Drives the external-commands bridge from both sides through a local page that records outgoing
// calls and can send incoming ones. A request made on the service lands in the page's call list,
// while Page sends a call by object and method name, which ends in a kept callback, in the events
// list, or in an error line. SetUp boots the game before it installs the page and creates the
// bridge, and the object's name has to match the one Page sends to. The installed page is static
// state shared by all tests, so TearDown removes it.
class ExternalCmdsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scene with no objects keeps other components from adding log lines, which some tests
        // count exactly.
        game.Scene("Empty", R"({"objects": []})");
        game.Boot();
        page = std::make_shared<engine::LocalHostPage>();
        engine::HostPage::SetHost(page);
        obj = game.rt().engine().CreateObject("ExternalCmdsService");
        service = obj->AddComponent<ExternalCmdsService>();
        // Every raised event is stored with its text, so tests can check both what was raised and
        // that nothing was. The handler captures the fixture, which outlives the test body.
        service->OnExternalCmdRecieved().Add([this](ExternalRecieveCmdId id, std::string text) {
            events.emplace_back(id, std::move(text));
        });
    }
    void TearDown() override { engine::HostPage::SetHost(nullptr); }
    // The page calls method on the bridge's object.
    void Page(std::string_view method, HostArgument arg = {}) { page->Send("ExternalCmdsService", method, arg); }
    // Each comparison adds 1 for an error line and 0 for any other. The count covers everything
    // since the capture was last cleared.
    int ErrorLines() {
        int n = 0;
        for (auto& l : game.rt().capture()->Lines()) n += l.level == engine::LogLevel::Error;
        return n;
    }

    // Declared first and so destroyed last. The object and service pointers below are borrowed
    // from its engine and are not deleted here.
    testing_support::TestGame game;
    std::shared_ptr<engine::LocalHostPage> page;
    engine::GameObject* obj = nullptr;
    ExternalCmdsService* service = nullptr;
    std::vector<std::pair<ExternalRecieveCmdId, std::string>> events;
};

// The page function is not always spelled like the service method: TryToLogin calls
// ShowAutentification, and GetCurrentLang calls GetCurrentLanguage. The full list fixes names,
// order and the absence of extra calls.
TEST_F(ExternalCmdsServiceTest, EachRequestCallsThePageFunctionNamedAfterItsCommand) {
    service->Send(ExternalSendingCmdId::ExecuteFocusWatcher);
    service->GetAutentificationState([](bool) {});
    service->TryToLogin([](bool) {});
    service->GetRateAvailiableState([](bool) {});
    service->ShowRateNativeDialog();
    service->GetCurrentLang([](std::string) {});
    service->GetCurrentDomain([](std::string) {});
    service->Send(ExternalSendingCmdId::ShowBanner);
    EXPECT_EQ(page->calls(), (std::vector<std::string>{"ExecuteFocusWatcher", "GetAutentificationState",
                                                       "ShowAutentification", "GetRateAvailiableState",
                                                       "ShowRateNative", "GetCurrentLanguage", "GetCurrentDomain",
                                                       "ShowBanner"}));
}

TEST_F(ExternalCmdsServiceTest, BooleanAnswersReachTheKeptCallbackOnlyForExactLowerCaseTrue) {
    // Each request gets its own list, so an answer delivered to the wrong callback would show up
    // as an extra entry.
    std::vector<bool> auth, login, rate;
    service->GetAutentificationState([&](bool b) { auth.push_back(b); });
    service->TryToLogin([&](bool b) { login.push_back(b); });
    service->GetRateAvailiableState([&](bool b) { rate.push_back(b); });

    // The first four calls all answer the state request: "true" gives true, "True" gives false,
    // and the two calls without an argument give true and false.
    Page("SetUserAutentificatedState", HostArgument::Text("true"));
    Page("SetUserAutentificatedState", HostArgument::Text("True"));
    Page("UserLogined");
    Page("UserUnlogined");
    Page("OnAutentificationClose", HostArgument::Text("true"));
    // The trailing blank makes the text differ from "true", so the answer is false; the text is
    // not trimmed.
    Page("OnAutentificationClose", HostArgument::Text("true "));
    Page("SetRateAvailiableState", HostArgument::Text("TRUE"));
    Page("RateAvailiable");
    Page("RateUnavailiable");
    EXPECT_EQ(auth, (std::vector<bool>{true, false, true, false})) << "kept after use, called again";
    EXPECT_EQ(login, (std::vector<bool>{true, false}));
    EXPECT_EQ(rate, (std::vector<bool>{false, true, false}));

    // A new request replaces the kept callback.
    std::vector<bool> second;
    service->GetAutentificationState([&](bool b) { second.push_back(b); });
    Page("UserLogined");
    // The old list stays at its four entries, which shows that the first callback was dropped and
    // not called beside the new one.
    EXPECT_EQ(auth.size(), 4u);
    EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(ExternalCmdsServiceTest, LanguageAnswerReachesEverySubscriberThenTheEvent) {
    std::vector<std::string> a, b;
    // Language requests add up, unlike the boolean ones, where a later request takes the place of
    // the earlier.
    service->GetCurrentLang([&](std::string s) { a.push_back(s); });
    service->GetCurrentLang([&](std::string s) { b.push_back(s); });
    Page("SetCurrentLanguage", HostArgument::Text("ru"));
    EXPECT_EQ(a, (std::vector<std::string>{"ru"}));
    EXPECT_EQ(b, (std::vector<std::string>{"ru"}));
    // Two callbacks were answered, yet the event is raised once per page call and not once per
    // subscriber.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(ExternalRecieveCmdId::SetCurrentLanguage, std::string("ru")));

    std::string domain;
    service->GetCurrentDomain([&](std::string d) { domain = d; });
    Page("SetDomain", HostArgument::Text("portal.example"));
    EXPECT_EQ(domain, "portal.example");
    // The language event is still first in the list, so the domain event is looked for at the end.
    EXPECT_EQ(events.back(), std::make_pair(ExternalRecieveCmdId::SetDomain, std::string("portal.example")));
}

TEST_F(ExternalCmdsServiceTest, PageNotificationsRaiseTheEventWithTheirCommandAndText) {
    // One page call with the event it must raise. A case with empty braces sends no argument at
    // all, which differs from an empty text.
    struct Case {
        const char* method;
        HostArgument arg;
        ExternalRecieveCmdId id;
        const char* text;
    };
    // Recieve takes a command by its name or its number, so the number 4 means Focused, and the
    // event's text stays empty. The two SDK calls share one command and differ only in the text,
    // Inited or NotInited.
    const Case cases[] = {
        {"Recieve", HostArgument::Text("UnFocus"), ExternalRecieveCmdId::UnFocus, ""},
        {"Recieve", HostArgument::Number(4), ExternalRecieveCmdId::Focused, ""},
        {"SdkInited", {}, ExternalRecieveCmdId::Inited, "Inited"},
        {"SdkIsNotInited", {}, ExternalRecieveCmdId::Inited, "NotInited"},
        {"OnAdsInterstitialOpen", {}, ExternalRecieveCmdId::OnAdsInterstitialOpen, ""},
        {"OnAdsInterstitialClose", {}, ExternalRecieveCmdId::OnAdsInterstitialClose, ""},
        {"OnAdsInterstitialFailed", {}, ExternalRecieveCmdId::OnAdsInterstitialFailed, ""},
        {"OnAdsRewardOpen", {}, ExternalRecieveCmdId::OnAdsRewardOpen, ""},
        {"OnAdsRewardClose", {}, ExternalRecieveCmdId::OnAdsRewardClose, ""},
        {"OnAdsRewardRecieved", {}, ExternalRecieveCmdId::OnAdsRewardRecieved, ""},
        {"OnAdsRewardFailed", HostArgument::Text("no fill"), ExternalRecieveCmdId::OnAdsRewardFailed, "no fill"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a size of 1 means exactly one event from this call.
        events.clear();
        Page(c.method, c.arg);
        ASSERT_EQ(events.size(), 1u) << c.method;
        EXPECT_EQ(events[0].first, c.id) << c.method;
        EXPECT_EQ(events[0].second, c.text) << c.method;
    }
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ExternalCmdsServiceTest, UntrustedPageCallsAreRefusedWithOneLineAndChangeNothing) {
    // One flag serves both callbacks, as neither may run in any of the cases below.
    bool called = false;
    service->GetAutentificationState([&](bool) { called = true; });
    service->GetCurrentLang([&](std::string) { called = true; });
    struct Case {
        const char* method;
        HostArgument arg;
        const char* line;
    };
    // Names match by exact case, and a number sent as text is refused although the number 4 itself
    // is accepted. The line break in the third case is logged as a question mark, so page text
    // cannot start a log line of its own. Numbers must be whole and name a known command, which
    // rules out 17, 2.5 and -1.
    const Case cases[] = {
        {"Recieve", HostArgument::Text("unfocus"), "ExternalCmdsService: Cannot parse cmdunfocus"},
        {"Recieve", HostArgument::Text("4"), "ExternalCmdsService: Cannot parse cmd4"},
        {"Recieve", HostArgument::Text("UnFocus\nAds.fake line"), "Cannot parse cmdUnFocus?Ads.fake line"},
        {"Recieve", HostArgument::Number(17), "Cannot parse cmd"},
        {"Recieve", HostArgument::Number(2.5), "Cannot parse cmd"},
        {"Recieve", HostArgument::Number(-1), "Cannot parse cmd"},
        {"Recieve", {}, "Recieve takes a command"},
        {"DropDatabase", {}, "unknown page call 'DropDatabase'"},
        {"UserLogined", HostArgument::Text("true"), "UserLogined takes no argument, got a text"},
        {"SetUserAutentificatedState", {}, "SetUserAutentificatedState takes a text, got no argument"},
        {"SetCurrentLanguage", HostArgument::Number(1), "SetCurrentLanguage takes a text, got a number"},
    };
    for (const Case& c : cases) {
        // Clearing first makes the two counts below belong to this case alone.
        game.rt().capture()->Clear();
        Page(c.method, c.arg);
        EXPECT_EQ(ErrorLines(), 1) << c.method;
        EXPECT_TRUE(game.rt().capture()->Contains(c.line)) << c.method << ": wanted " << c.line;
        // Counts lines of every level, so a refusal may not add a warning beside its error.
        EXPECT_EQ(game.rt().capture()->Lines().size(), 1u) << "one line, not two";
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(called);

    // A huge text is cut in the line.
    game.rt().capture()->Clear();
    // The page decides how long its text is, so the log must not grow with it: 100000 characters
    // have to end up in a line shorter than 400.
    Page("Recieve", HostArgument::Text(std::string(100000, 'x')));
    ASSERT_EQ(game.rt().capture()->Lines().size(), 1u);
    EXPECT_LT(game.rt().capture()->Lines()[0].text.size(), 400u);
}

TEST_F(ExternalCmdsServiceTest, CallsForAnObjectThatTakesNoneAreRefusedAndTheBridgeLeavesWithItsObject) {
    // Calls Send directly because the Page helper drops its result, and here false is the answer
    // being tested.
    EXPECT_FALSE(page->Send("Player", "UserLogined"));
    EXPECT_TRUE(game.rt().capture()->Contains("HostPage: no object 'Player' takes page calls"));
    engine::GameObject::Destroy(obj);
    // A frame is run so that the destruction is complete before the page calls again.
    game.rt().Step();
    EXPECT_FALSE(page->Send("ExternalCmdsService", "SdkInited"));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace framework_test
