// The cross links panel against a real HTTP server on loopback: a good list, a list with bad
// lines, missing and broken icons, a slow or huge answer, a failed download; the info panels,
// the titles in the device's language and the store links; the list file's parser.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "crosspromo/CrossHeadController.h"
#include "crosspromo/CrossLinksList.h"
#include "crosspromo/CrossPromLinks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestContent.h"

namespace crosspromo_test {
namespace {

namespace CrossPromo = VantaSubmodules::VantaCommon::CrossPromo;
using Clock = std::chrono::steady_clock;

// Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string, which SetUp catches by its size check.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A line of the list file for a game called name (the same name in every language unless given).
std::string Line(const std::string& name, const std::string& icon, const std::string& bundle,
                 const std::string& pt = "") {
    // Ten fields: seven names in the order English, Russian, German, Spanish, Portuguese, French
    // and Chinese, then icon, bundle and id. An empty pt gets the default name, so a test that
    // wants a blank Portuguese name passes a single space, which is not empty.
    return name + "|" + name + " RU|" + name + " DE|" + name + " ES|" + (pt.empty() ? name + " PT" : pt) + "|" +
           name + " FR|" + name + " CN|" + icon + "|" + bundle + "|42\n";
}

// The tests compute with these numbers. An element 150 units high plus the spacing of 20 makes 170
// per game, the area slides at 150 units per second, and contentList rests 40 above the bottom.
// The panel starts inactive, so nothing is downloaded until a test opens it, and lookups have to
// include inactive objects.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "CrossLinksPanel", "active": false,
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "CrossHeadController", "currentAppBundle": "com.test.self", "contentList": "contentList",
                     "rope": "rope", "scrollRect": "scrollRect", "animationSpeed": 150, "spacing": 20}],
     "children": [
       {"name": "scrollRect",
        "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                        "sizeDelta": [200, 0]}],
        "children": [
          {"name": "rope", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                                           "sizeDelta": [10, 0]}]},
          {"name": "contentList", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                                  "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [0, 0]}]}
        ]}
     ]}
  ]}
]})";

// The object names are part of the contract: tests reach the icon, title and button by these
// paths. The 0.2 s tween moves the info panel from 1000 to -100, so factor 0 means closed and
// factor 1 means open.
constexpr const char* kElement = R"({"name": "CrossElement", "active": false,
  "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "CrossElementController"}],
  "children": [
    {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "InfoPanel", "components": [{"type": "RectTransform"},
        {"type": "TweenPosition", "from": [1000, 0, 0], "to": [-100, 0, 0], "duration": 0.2}],
     "children": [
       {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "PlayButton", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
     ]}
  ]})";

class CrossLinksTest : public ::testing::Test {
protected:
    // The server comes first, because its port is chosen by the system and goes into the addresses
    // the panel will read. The settings, scene and prefab are then in place before the scene is
    // loaded.
    void SetUp() override {
        png = ReadFile(std::string(CELLBREAK_CONTENT_DIR) + "/resources/CrossPromo/BackFill/tidewatch_Icon.png");
        ASSERT_GT(png.size(), 100u);
        // The handler runs on a server thread and reads list and listDelay from the fixture, so a
        // test sets both before it opens the panel. The delay is real time, not game time.
        server.Get("/links.txt", [this](const httplib::Request&, httplib::Response& r) {
            if (listDelay.count()) std::this_thread::sleep_for(listDelay);
            r.set_content(list, "text/plain");
        });
        server.Get(R"(/icon/(.*))", [this](const httplib::Request& req, httplib::Response& r) {
            // The start of the icon's name picks the answer: "missing" gives a 404, "text" a
            // successful answer that is not a picture, "huge" 3 MB of filler, and other names the
            // real PNG. A test chooses a failure by naming its icon.
            std::string name = req.matches[1];
            if (name.starts_with("missing")) {
                r.status = 404;
                r.set_content("not here", "text/plain");
            } else if (name.starts_with("text")) {
                r.set_content("<html>not a picture</html>", "text/html");
            } else if (name.starts_with("huge")) {
                r.set_content(std::string(3 * 1024 * 1024, 'x'), "image/png");
            } else {
                r.set_content(png, "image/png");
            }
        });
        // One request per connection, so that no idle connection keeps a server worker waiting
        // when TearDown stops it.
        server.set_keep_alive_max_count(1);
        // Binding here, before the thread starts, makes the port known at once and lets the system
        // pick a free one, so parallel runs do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
        // The wait below it makes sure that the server is running before a test sends a request or
        // TearDown stops it.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

        std::string base = "http://127.0.0.1:" + std::to_string(port);
        engine::Settings::Set("crossLinksListUrl", base + "/links.txt");
        engine::Settings::Set("crossLinksIconUrl", base + "/icon/");
        engine::Settings::Set("googlePlayDetailsUrl", "https://store.test/details?id=");
        game.Scene("Links", kScene);
        game.Prefab("CrossElement", kElement);
        game.Boot(testing_support::Screen(1280, 720));
        engine::Application::info().persistentDataPath = game.dataDir();
        // Opened links are only recorded, to be read back through lastOpenedUrl, and no browser is
        // started.
        engine::Application::info().openUrls = false;
        ASSERT_TRUE(game.rt().LoadScene("Links"));
        panelObject = engine::GameObject::FindIncludingInactive("CrossLinksPanel");
        panel = panelObject->GetComponent<CrossPromo::CrossHeadController>();
    }
    void TearDown() override {
        // Stopping has to come before join, since the thread ends when listening ends. The
        // settings and the system language belong to the process, so both are put back for the
        // next test.
        server.stop();
        thread.join();
        engine::Settings::Clear();
        engine::Application::info().systemLanguage = engine::SystemLanguage::English;
    }
    // Opens the panel and runs frames until the downloads are over (or 10 s of real time).
    void OpenAndLoad() {
        panel->Open();
        Run([&] { return done(); });
    }
    // Both halves are needed. After the list has been read its icons may still be downloading, and
    // before the first request goes out nothing is in flight either.
    bool done() const { return panel->deserializeFinished && !engine::WebRequests::InFlight(); }
    // The limit is measured in real time because the transfers use real sockets, and the short
    // sleep gives the server thread a chance to run. Running out of time raises no failure here;
    // the caller's own checks have to notice it.
    void Run(const std::function<bool()>& until, std::chrono::seconds limit = std::chrono::seconds(10)) {
        auto giveUp = Clock::now() + limit;
        while (!until() && Clock::now() < giveUp) {
            game.rt().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 3; ++i) game.rt().Step();  // the last icon's frame and the one after
    }
    // Uses the English name, so the result does not depend on the device language, and keeps the
    // order of Elements().
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (auto* e : panel->Elements()) out.push_back(e->en_name);
        return out;
    }
    bool Logged(const std::string& text) { return game.rt().capture()->Contains(text); }

    testing_support::TestGame game;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string png, list;
    std::chrono::milliseconds listDelay{0};
    engine::GameObject* panelObject = nullptr;
    CrossPromo::CrossHeadController* panel = nullptr;
};

TEST_F(CrossLinksTest, AGoodListShowsEveryOtherGameNewestOnTopWithItsStoreLink) {
    // The own game sits between the two others, so leaving it out must not disturb its neighbours.
    // The comment lines at both ends have to vanish without adding a game.
    list = "# the maker's games\n" + Line("Alpha", "a.png", "com.test.alpha") + Line("Self", "s.png", "com.test.self") +
           Line("Beta", "b.png", "com.test.beta") + "   # trailing comment\n";
    // The flag is raised before the panel opens, and loading the list must clear it. The default
    // of -1 in the check below tells a stored 0 from a missing entry.
    engine::PlayerPrefs::SetInt("LanguageHasBeenChanged", 1);
    OpenAndLoad();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Beta", "Alpha"})) << "own bundle left out, new games at the top";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageHasBeenChanged", -1), 0);
    // The parsed columns keep file order and still hold the own bundle; the filter and the
    // reversed order apply to the elements only. An index into appBundle is therefore not an index
    // into Elements().
    EXPECT_EQ(panel->appBundle, (std::vector<std::string>{"com.test.alpha", "com.test.self", "com.test.beta"}));
    EXPECT_EQ(panel->appName_ru[0], "Alpha RU");
    auto elements = panel->Elements();
    ASSERT_EQ(elements.size(), 2u);
    // The link is the googlePlayDetailsUrl setting followed directly by the bundle.
    EXPECT_EQ(elements[0]->url, "https://store.test/details?id=com.test.beta");
    auto* icon = elements[0]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(icon->sprite && icon->sprite->valid);
    EXPECT_EQ(icon->sprite->width, 256);
    // The server sends identical bytes for both icons, so only separate storage can make the two
    // file names differ.
    EXPECT_NE(elements[0]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>()->sprite->file,
              elements[1]->transform().Find("Icon")->gameObject().GetComponent<engine::Image>()->sprite->file)
        << "each picture has its own file";

    // The elements stack from the list's top edge, and the area slides back to rest.
    auto* area = engine::GameObject::FindIncludingInactive("scrollRect")->GetComponent<engine::RectTransform>();
    auto* top = elements[0]->GetComponent<engine::RectTransform>();
    auto* second = elements[1]->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 0);
    // One element height of 150 plus the spacing of 20, downwards from the top edge.
    EXPECT_FLOAT_EQ(second->anchoredPosition.y, -170);
    EXPECT_GT(area->offsetMax().y, 0) << "shifted by the new element, not yet back";
    // At 150 units per second, 340 units take about 2.3 s, or some 136 frames at 60 per second, so
    // 180 leaves a margin.
    for (int i = 0; i < 180; ++i) game.rt().Step();  // 340 units at 150 per second
    EXPECT_FLOAT_EQ(area->offsetMax().y, 0);
    EXPECT_FLOAT_EQ(area->offsetMin().y, 0);
    auto* rope = engine::GameObject::FindIncludingInactive("rope")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rope->offsetMax().y, 500);
    // The 80 is contentList's resting height of 40 from the scene plus the 40 by which the rope
    // overlaps it.
    EXPECT_FLOAT_EQ(rope->offsetMin().y, 80) << "the rope's free end on the list's lower edge + 40";
}

TEST_F(CrossLinksTest, AnInverseListGrowsDownwardsWithTheRopeOnItsUpperEdge) {
    list = Line("Alpha", "a.png", "com.test.alpha") + Line("Beta", "b.png", "com.test.beta");
    // Set while the panel is still closed, because it decides where the elements go as they are
    // added.
    panel->verticalInverse = true;
    OpenAndLoad();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha", "Beta"})) << "new games at the end";
    auto* area = engine::GameObject::FindIncludingInactive("scrollRect")->GetComponent<engine::RectTransform>();
    // The mirror image of the normal list: there the area is pushed up and its top offset is
    // watched, here it is pushed down and the bottom offset returns to zero.
    EXPECT_LT(area->offsetMin().y, 0) << "shifted down by the new element, not yet back";
    for (int i = 0; i < 180; ++i) game.rt().Step();
    EXPECT_FLOAT_EQ(area->offsetMin().y, 0);
    auto* rope = engine::GameObject::FindIncludingInactive("rope")->GetComponent<engine::RectTransform>();
    auto* content = engine::GameObject::FindIncludingInactive("contentList")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rope->offsetMin().y, -500);
    // The rope now hangs on to the upper edge, so its 40 units of overlap are taken off the list's
    // top instead of added to its bottom.
    EXPECT_FLOAT_EQ(rope->offsetMax().y, content->offsetMax().y - 40);
}

TEST_F(CrossLinksTest, BadLinesAreSkippedWithOneLineEachAndTheRestIsShown) {
    list = Line("Alpha", "a.png", "com.test.alpha") + "only|three|fields\n" +
           "1|2|3|4|5|6|7|8|9|10|11|12\n" + Line("Sneaky", "../../admin.png", "com.test.sneaky") +
           Line("Query", "q.png", "com.test.q&id=evil") + "\n\n" + Line("Beta", "b.png", "com.test.beta") +
           "Tail|cut|in the middle";
    OpenAndLoad();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Beta", "Alpha"}));
    for (const char* line : {"list line 2 skipped: 3 fields, not 10", "list line 3 skipped: more than 10 fields",
                             "list line 4 skipped: the icon name", "list line 5 skipped: the bundle",
                             "list line 9 skipped: 3 fields, not 10"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(CrossLinksTest, MissingBrokenOrHugeIconsSkipTheirGameOnly) {
    // The good game comes last, so it appears only if the three failures before it do not end the
    // loading. The page answers with success, which means the content has to be checked and not
    // just the status.
    list = Line("Gone", "missing.png", "com.test.gone") + Line("Page", "text.png", "com.test.page") +
           Line("Huge", "huge.png", "com.test.huge") + Line("Fine", "fine.png", "com.test.fine");
    OpenAndLoad();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Fine"}));
    EXPECT_TRUE(Logged("icon 'missing.png' not shown: HTTP/1.1 404"));
    EXPECT_TRUE(Logged("icon 'text.png' not shown: not a PNG picture"));
    EXPECT_TRUE(Logged("icon 'huge.png' not shown: the answer is larger than the limit"));
}

TEST_F(CrossLinksTest, AFailedOrHugeListLogsTwoLinesAndLeavesThePanelEmpty) {
    // Ten bytes over the limit, so the size alone makes the list fail.
    list = std::string(CrossPromo::CrossHeadController::kMaxListBytes + 10, 'x');
    panel->Open();
    // A failed list is recognised by its log line, so the wait looks for that instead of the usual
    // end of loading.
    Run([&] { return Logged("Ooops"); });
    EXPECT_TRUE(Logged("Ooops, something went wrong..."));
    EXPECT_TRUE(Logged("larger than the limit"));
    EXPECT_TRUE(panel->Elements().empty());

    // The log must be emptied here, or the first failure's line would end the second wait at once
    // and satisfy its checks.
    game.rt().capture()->Clear();
    panel->Close();
    // The server has no handler for this path and answers 404. The address is changed while the
    // panel is closed, so the next Open picks it up.
    engine::Settings::Set("crossLinksListUrl", "http://127.0.0.1:" + std::to_string(port) + "/nothing-here");
    panel->Open();
    Run([&] { return Logged("Ooops"); });
    EXPECT_TRUE(Logged("Ooops, something went wrong..."));
    EXPECT_TRUE(Logged("404"));
    EXPECT_TRUE(panel->Elements().empty());
}

TEST_F(CrossLinksTest, ASlowListKeepsTheFramesGoingAndClosingThePanelStopsTheDownload) {
    list = Line("Alpha", "a.png", "com.test.alpha");
    // The answer is held back for 800 ms while the frames below run for 300 ms, so the list cannot
    // have arrived when the panel is closed.
    listDelay = std::chrono::milliseconds(800);
    panel->Open();
    int frames = 0;
    auto start = Clock::now();
    // Frames on the real clock, as the window runs them (a simulated clock holds a frame for the
    // answer on purpose, to stay deterministic).
    while (Clock::now() - start < std::chrono::milliseconds(300)) {
        game.rt().engine().Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_GT(frames, 10) << "frames went on while the server had not answered";
    EXPECT_FALSE(panel->deserializeFinished);
    panel->Close();
    // Checked right after Close with no frame in between: the abort must not wait for an update.
    EXPECT_EQ(engine::WebRequests::InFlight(), 0) << "the transfer is aborted with the panel";

    // Reopened, it starts over and shows the list once.
    OpenAndLoad();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha"}));
    panel->Close();
    OpenAndLoad();
    // Still a single title: opening again has to rebuild the list rather than add to the elements
    // of the last time.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(CrossLinksTest, OneInfoPanelIsOpenAtATimeAndPlayOpensTheStorePage) {
    list = Line("Alpha", "a.png", "com.test.alpha") + Line("Beta", "b.png", "com.test.beta");
    OpenAndLoad();
    auto e = panel->Elements();
    ASSERT_EQ(e.size(), 2u);
    auto tween = [](CrossPromo::CrossElementController* c) {
        return c->transform().Find("InfoPanel")->gameObject().GetComponent<engine::TweenPosition>();
    };
    e[0]->IconPress();
    EXPECT_TRUE(e[0]->isActive);
    EXPECT_EQ(panel->activeElement.Get(), e[0]);
    e[1]->IconPress();
    EXPECT_FALSE(e[0]->isActive) << "opening the second closes the first";
    EXPECT_TRUE(e[1]->isActive);
    EXPECT_EQ(panel->activeElement.Get(), e[1]);
    // A single step of one second covers the 0.2 s tween completely, so both panels have come to
    // rest when their factors are read.
    game.rt().Step(1.0);
    game.rt().Step();
    EXPECT_FLOAT_EQ(tween(e[0])->tweenFactor(), 0);
    EXPECT_FLOAT_EQ(tween(e[1])->tweenFactor(), 1);
    // A second press on the open element closes it and leaves the panel with no active element.
    e[1]->IconPress();
    EXPECT_FALSE(e[1]->isActive);
    EXPECT_EQ(panel->activeElement.Get(), nullptr);

    // With the newest game first, index 1 is Alpha. The link works although its info panel was
    // closed just before.
    e[1]->LinkPress();
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://store.test/details?id=com.test.alpha");
}

TEST_F(CrossLinksTest, TitlesAndCaptionsFollowTheDeviceLanguageWithEnglishForTheRest) {
    // The single space becomes the Portuguese field, which must count as missing, so that the
    // title falls back to English while the button caption stays Portuguese.
    list = Line("Alpha", "a.png", "com.test.alpha", " ");
    OpenAndLoad();
    auto* element = panel->Elements().at(0);
    auto text = [&](const char* path) {
        // The search covers children because the button's text sits on its Label, and the argument
        // true includes inactive objects.
        return element->transform().Find(path)->gameObject().GetComponentInChildren<engine::Text>(true)->text;
    };
    struct Case {
        engine::SystemLanguage language;
        const char* title;
        const char* play;
    };
    const Case cases[] = {
        {engine::SystemLanguage::Russian, "Alpha RU", "ИГРАТЬ"},
        {engine::SystemLanguage::German, "Alpha DE", "SPIELEN"},
        {engine::SystemLanguage::Spanish, "Alpha ES", "JUGAR"},
        {engine::SystemLanguage::French, "Alpha FR", "JOUER"},
        {engine::SystemLanguage::Chinese, "Alpha CN", "玩"},
        {engine::SystemLanguage::Portuguese, "Alpha", "TOQUE"},  // no Portuguese name: English
        {engine::SystemLanguage::Korean, "Alpha", "PLAY"},       // outside the seven: English
        {engine::SystemLanguage::English, "Alpha", "PLAY"},
    };
    for (const Case& c : cases) {
        // The language changes while the panel is open, and one step must be enough for the texts
        // to follow without loading the list again.
        engine::Application::info().systemLanguage = c.language;
        game.rt().Step();
        EXPECT_EQ(text("InfoPanel/Title"), c.title) << engine::SystemLanguageName(c.language);
        EXPECT_EQ(text("InfoPanel/PlayButton"), c.play) << engine::SystemLanguageName(c.language);
    }
}

TEST_F(CrossLinksTest, DraggingScrollsAListTallerThanItsAreaWithinTheOverflow) {
    // The icon may be the same for all five; the bundles differ, and none is the own one, so five
    // elements are expected.
    for (const char* name : {"A", "B", "C", "D", "E"}) list += Line(name, "i.png", std::string("com.test.") + name);
    OpenAndLoad();
    ASSERT_EQ(panel->Elements().size(), 5u);
    // Five elements push the area by 5 x 170 = 850 units, which takes about 5.7 s or 340 frames at
    // 60 per second; 400 is enough. Dragging has to start from rest for the offsets below to hold.
    for (int i = 0; i < 400; ++i) game.rt().Step();  // back to rest
    auto* area = engine::GameObject::FindIncludingInactive("scrollRect")->GetComponent<engine::RectTransform>();
    ASSERT_FLOAT_EQ(area->offsetMin().y, 0);
    // Presses in the middle of the area, moves by dy in a later step and releases there. The 200
    // steps afterwards let the movement settle before the offset is read.
    auto drag = [&](float dy) {
        engine::Rect r = area->ScreenRect();
        engine::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::QueuePointerMove(p);
        engine::Input::QueuePointerButton(true, p);
        game.rt().Step();
        engine::Input::QueuePointerMove({p.x, p.y + dy});
        game.rt().Step();
        engine::Input::QueuePointerButton(false, {p.x, p.y + dy});
        for (int i = 0; i < 200; ++i) game.rt().Step();
    };
    drag(-100);  // 5 x 170 units of list in a 720 units high area: 130 to reveal
    EXPECT_NEAR(area->offsetMin().y, -100, 0.01);
    // From -100 this would reach -600, but 850 units of list minus 720 of area leave 130 to
    // reveal, so it stops at -130.
    drag(-500);
    EXPECT_NEAR(area->offsetMin().y, -130, 0.01) << "no further than the overflow";
    // Upwards the limit is the rest position: -130 + 1000 would be 870, and the area stays at 0.
    drag(1000);
    EXPECT_NEAR(area->offsetMax().y, 0, 0.01) << "and back no further than rest";
}

TEST(CrossLinksListTest, CommentsGoWithTheRestOfTheirLine) {
    // The line break itself survives, so the line numbers in the messages about skipped lines
    // still match the file. The space in front of the comment stays too; trimming is left to the
    // field parser.
    EXPECT_EQ(CrossPromo::RemoveComments("# head\na|b # tail\n\nc#d"), "\na|b \n\nc");
}

TEST(CrossLinksListTest, FieldsAreTrimmedAndWindowsLineEndsAccepted) {
    // The carriage return ends up behind the last field, so without trimming the id would be "7"
    // plus an unseen character.
    auto games = CrossPromo::ParseCrossLinks("A|Б|C|D|E|F|G| icon.png |com.x.y|7\r\n");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].names[1], "Б");
    EXPECT_EQ(games[0].iconName, "icon.png");
    EXPECT_EQ(games[0].appid, "7");
}

TEST(CrossPromLinksTest, PublisherLinksWriteSpacesAsPlusAndButtonsOpenTheirLink) {
    // The position in the array is the account's number, so Account0 takes the first name and
    // Account4 the fifth.
    engine::Settings::Set("publisherNames", nlohmann::json::array({"Maker Games", "B", "C", "D", "E Two Three"}));
    using VantaSubmodules::VantaCommon::Config::AccountId;
    EXPECT_EQ(CrossPromo::AccountLinks::GetLinkOf(AccountId::Account0), "market://search?q=pub:Maker+Games");
    EXPECT_EQ(CrossPromo::AccountLinks::GetLinkOf(AccountId::Account4), "market://search?q=pub:E+Two+Three");
    engine::Settings::Set("publisherNames", nlohmann::json::array({"Only"}));
    // With a single name configured there is no third entry, and the result is an empty link
    // instead of an error.
    EXPECT_EQ(CrossPromo::AccountLinks::GetLinkOf(AccountId::Account2), "");
    // Cleared before the game below boots, so the publisher names do not leak into it or into
    // later tests.
    engine::Settings::Clear();

    testing_support::TestGame game;
    game.Scene("Empty", R"({"objects": [{"name": "Site", "components": [{"type": "CrossPromLinks", "link": "https://maker.test/"}]}]})");
    game.Boot();
    engine::Application::info().openUrls = false;
    ASSERT_TRUE(game.rt().LoadScene("Empty"));
    engine::GameObject::Find("Site")->GetComponent<CrossPromo::CrossPromLinks>()->OnPress();
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://maker.test/");
}

}  // namespace
}  // namespace crosspromo_test
