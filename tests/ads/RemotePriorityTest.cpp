// The remote priority file: the download against a real HTTP server on loopback (good file,
// slow answer, error status, unparsable body, offline start), the cache and the built-in copy,
// and the sorting step with its exact log lines.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "ads/RemotePriorityAndDisabling.h"
#include "ads/RemotePriorityUriProvider.h"
#include "tests/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

namespace fs = std::filesystem;
using AdsService::InfoFile;
using AdsService::RemotePriorityAndDisabling;
using AdsService::RemotePriorityUriProvider;
using ImplList = RemotePriorityAndDisabling::ImplList;

// Reads in binary mode, so the text can be compared byte for byte with what the server sent. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the server answers on /ads/ads.php, set per test.
struct Answer {
    int status = 200;
    // The default list leaves out Yandex and puts Unity Ads before AdMob. Its result differs both
    // from the order of all and from the built-in copy, so a test can tell which source was used.
    std::string body = R"({"ads_priority": ["unityads_standalone", "admob"]})";
    std::chrono::milliseconds delay{0};
};

class AdsRemotePriorityTest : public ::testing::Test {
protected:
    // Starts a real HTTP server on its own thread and points the endpoint setting at it. The
    // handler runs on server threads, so what it shares with the test is either guarded by _mutex
    // or atomic.
    void SetUp() override {
        _server.Get("/ads/ads.php",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Answer answer;
                        {
                            std::lock_guard lock(_mutex);
                            // The answer is copied under the lock and used after it is released,
                            // so a long delay does not block SetAnswer or another request.
                            answer = _answer;
                            // The two query parameters are joined as "id|store", so one string
                            // comparison covers both.
                            _queries.push_back(request.get_param_value("id") + "|" +
                                               request.get_param_value("store"));
                        }
                        ++_hits;
                        if (answer.delay.count()) std::this_thread::sleep_for(answer.delay);
                        response.status = answer.status;
                        response.set_content(answer.body, "application/json");
                    });
        // With one request per connection, no idle connection is kept open that could hold up
        // stopping the server.
        _server.set_keep_alive_max_count(1);
        // The system picks a free port, so parallel test runs do not collide. Binding before the
        // thread starts makes the number available at once.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits at least 5000 times 1 ms, about 5 s, for the server to come up. Without this a
        // first request could arrive too early, and a stop could come before listening has begun.
        for (int i = 0; i < 5000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(_server.is_running());
        engine::Settings::Set("remotePriorityEndpoint",
                              "http://127.0.0.1:" + std::to_string(_port));
    }
    void TearDown() override {
        _server.stop();
        // A thread that is still joinable when destroyed ends the whole program. The check covers
        // a SetUp that failed before the thread was started.
        if (_thread.joinable()) _thread.join();
    }
    // Takes the lock because the handler may be reading the answer on a server thread at the same
    // time.
    void SetAnswer(Answer answer) {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }
    std::string CachePath() const { return game.game.dataDir() + "/RemotePriority.json"; }

    // Starts Process over AdMob, Yandex and Unity Ads on a fresh routine host.
    void Start() {
        game.Boot();
        // The fixture's game pointed the endpoint elsewhere; this test's server answers.
        engine::Settings::Set("remotePriorityEndpoint",
                              "http://127.0.0.1:" + std::to_string(_port));
        host = game.container->Resolve<Framework::GlobalCoroutinePlayer>();
        // Process only starts the work: the lists are filled and the callbacks run while later
        // frames are stepped. The lists are therefore shared pointers, and the callbacks are
        // counters that can reveal a second call.
        RemotePriorityAndDisabling::Inst().Process(
            all, used, removed, host, [this] { ++timeOuts; }, [this] { ++finishes; });
    }
    // Runs frames (sleeping a little, so the server's answer can arrive) until onFinish ran.
    bool RunUntilFinished(int limit = 600) {
        // 600 frames with 5 ms of sleep give the server at least 3 s of real time, while game time
        // may advance by 10 s.
        for (int i = 0; i < limit && finishes == 0; ++i) {
            game.Steps(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return finishes > 0;
    }
    std::vector<std::string> Ids(const ImplList& list) const {
        std::vector<std::string> ids;
        for (auto& impl : list) ids.push_back(impl->ImplId());
        return ids;
    }

    // The built-in copy lists Yandex alone, so a used list of just "Yandex" shows that neither the
    // download nor the cache was applied.
    AdsGame game{R"({"ads_priority": ["yandex_standalone"]})"};
    // Each fake has a display id such as "Admob", which Ids returns and the log prints, and a
    // priority id such as "admob", which is matched against the file.
    ImplList all = {std::make_shared<FakeImplementation>("Admob", "admob"),
                    std::make_shared<FakeImplementation>("Yandex", "yandex_standalone"),
                    std::make_shared<FakeImplementation>("UnityAds", "unityads_standalone")};
    std::shared_ptr<ImplList> used = std::make_shared<ImplList>();
    std::shared_ptr<ImplList> removed = std::make_shared<ImplList>();
    Framework::GlobalCoroutinePlayer* host = nullptr;
    int timeOuts = 0, finishes = 0;

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Guards _answer and _queries, which both the test thread and the server threads use.
    std::mutex _mutex;
    Answer _answer;
    std::vector<std::string> _queries;
    // Atomic because the handler increments it outside the lock.
    std::atomic<int> _hits{0};
};

TEST_F(AdsRemotePriorityTest, DownloadedFileSortsAndIsCachedUnchanged) {
    Answer answer;
    // The odd line break and the unknown "extra" key would not survive parsing and writing again,
    // so the comparison with the cache proves that the received bytes were stored as they came.
    answer.body = "{\"ads_priority\":[\"unityads_standalone\",\"admob\"],\n \"extra\": 1}";
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    // The file's order wins over the order of all, where AdMob comes first. Yandex is not listed
    // and lands in removed.
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"UnityAds", "Admob"}));
    EXPECT_EQ(Ids(*removed), (std::vector<std::string>{"Yandex"}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(ReadFile(CachePath()), answer.body);
    // No temporary file may be left next to the cache once the download has been stored.
    EXPECT_FALSE(fs::exists(CachePath() + ".tmp"));
    ASSERT_EQ(_queries.size(), 1u);
    EXPECT_EQ(_queries[0], "com.cellbreak.escape|gp");
    EXPECT_TRUE(game.log().Contains("RemotePriority - downloading time="));
}

TEST_F(AdsRemotePriorityTest, SlowAnswerTimesOutOnceAndStillFinishes) {
    Answer answer;
    // The delay is longer than the time-out but short enough for the transfer to succeed, so both
    // the time-out callback and the late result can be seen.
    answer.delay = std::chrono::milliseconds(1600);
    SetAnswer(answer);
    Start();
    // Game time runs 1/60 s per frame; sleep so that real seconds pass for the server as well.
    // Bounded by real time, not a frame count, so a loaded machine still sees the answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finishes == 0 && std::chrono::steady_clock::now() < deadline) {
        game.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // The time-out fires once and does not end the process: onFinish still follows, also once.
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(game.log().Count("RemotePriority - downloading is very long! We must confirm init "
                               "system! Downloading will be "
                               "continued and finished!"),
              1);
    // The late answer is applied in full, as the built-in copy would have given only "Yandex".
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"UnityAds", "Admob"}));
}

TEST_F(AdsRemotePriorityTest, ErrorStatusFallsBackToTheCacheThenTheBuiltInCopy) {
    Answer answer;
    // The body is still the valid default list, so only the status can be the reason for rejecting
    // it.
    answer.status = 500;
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_TRUE(
        game.log().Contains("RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError"));
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Yandex"})) << "the built-in copy";
    // An answer with an error status must not be stored, even though its body would parse.
    EXPECT_FALSE(fs::exists(CachePath()));
}

TEST_F(AdsRemotePriorityTest, CacheServesWhenTheDownloadFails) {
    // Written before Start so that the cache is there when the download fails. Its order, AdMob
    // then Yandex, matches neither the server's list nor the built-in one.
    std::ofstream(game.game.dataDir() + "/RemotePriority.json")
        << R"({"ads_priority": ["admob", "yandex_standalone"]})";
    Answer answer;
    answer.status = 404;
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Admob", "Yandex"}));
}

TEST_F(AdsRemotePriorityTest, UnparsableDownloadLeavesTheCacheInPlace) {
    const std::string cached = R"({"ads_priority": ["admob"]})";
    std::ofstream(CachePath()) << cached;
    // In turn: a cut-off object, null, a missing key, numbers in place of strings, a bare array,
    // and a string in place of the list. The first is broken JSON; the others are valid JSON of
    // the wrong shape.
    const char* bodies[] = {
        "{\"ads_priority\": [\"admob\"", "null",        "{\"other\": []}",
        "{\"ads_priority\": [1, 2]}",    "[\"admob\"]", "{\"ads_priority\": \"admob\"}"};
    bool started = false;
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        Answer answer;
        answer.body = body;
        SetAnswer(answer);
        used->clear();
        removed->clear();
        // The counter has to return to 0, or RunUntilFinished would return at once on the previous
        // round's result.
        finishes = 0;
        // Start boots the game, so it runs only in the first round. Later rounds call Process
        // again on the same host, which also shows that it can be used repeatedly.
        if (!started) {
            Start();
            started = true;
        } else {
            RemotePriorityAndDisabling::Inst().Process(all, used, removed, host, nullptr,
                                                       [this] { ++finishes; });
        }
        ASSERT_TRUE(RunUntilFinished());
        // The rejected text is quoted in the log, so each round looks for its own line and cannot
        // pass on an earlier one.
        EXPECT_TRUE(game.log().Contains(
            std::string("RemotePriority - Can't parse DOWNLOADED json file '") + body + "'"));
        // Checked after each body: a single bad download written to the cache would destroy the
        // last good list.
        EXPECT_EQ(ReadFile(CachePath()), cached);
        EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Admob"})) << "the cache serves";
    }
}

TEST_F(AdsRemotePriorityTest, OfflineStartSortsWhenReachabilityReturnsWithoutAskingAgain) {
    // Set before Start so that the process begins offline. The loopback server is reachable all
    // the same, so the request itself can still be answered.
    engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::NotReachable);
    Answer answer;
    // An error status makes the final result the built-in copy, and it would also tempt a retry
    // once the network returns, which the hit count below rules out.
    answer.status = 503;
    SetAnswer(answer);
    Start();
    // 120 frames are 2 s of game time, enough to show that neither callback runs while offline.
    for (int i = 0; i < 120; ++i) {
        game.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(finishes, 0) << "nothing is decided while offline";
    EXPECT_EQ(timeOuts, 0) << "the time-out does not run while offline";
    EXPECT_TRUE(used->empty());

    // A mobile data connection counts as reachable just as well; the process does not wait for any
    // particular kind of network.
    engine::Reachability::SetOverride(
        engine::Reachability::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_EQ(_hits.load(), 1) << "the request sent at start is not repeated";
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Yandex"}));
}

TEST_F(AdsRemotePriorityTest, AnswerOverTheByteLimitIsOneErrorAndTheCacheServes) {
    const std::string cached = R"({"ads_priority": ["admob"]})";
    std::ofstream(CachePath()) << cached;
    Answer answer;
    // 2u << 20 is 2,097,152 spaces, twice the limit of 1,048,576 bytes. The JSON itself is valid,
    // so only its size can cause the refusal.
    answer.body = R"({"ads_priority": ["unityads_standalone"], "pad": ")" +
                  std::string(2u << 20, ' ') + "\"}";
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    // A count of 1 matters here: data that keeps arriving past the limit must not log the error
    // again.
    EXPECT_EQ(game.log().Count("larger than the limit of 1048576 bytes"), 1);
    EXPECT_TRUE(
        game.log().Contains("RemotePriority - DOWNLOAD ERROR: request.result=DataProcessingError"));
    EXPECT_EQ(ReadFile(CachePath()), cached);
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Admob"}));
}

TEST_F(AdsRemotePriorityTest, AnswerThatNeverComesEndsAtTheTimeLimit) {
    Answer answer;
    answer.delay = std::chrono::milliseconds(2500);
    SetAnswer(answer);
    // Lowers the limit to 0.3 s, far below the 2.5 s delay, and must be set before Start launches
    // the request.
    engine::Settings::Set("remotePriorityTimeLimitSeconds", 0.3);
    Start();
    // The result is kept in a variable so that the setting is restored before the assertion, which
    // would leave the test on failure.
    bool finished = RunUntilFinished();
    engine::Settings::Set("remotePriorityTimeLimitSeconds", 10.0);
    ASSERT_TRUE(finished) << "the transfer ends by itself";
    EXPECT_TRUE(
        game.log().Contains("RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError"));
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Yandex"})) << "the built-in copy";
}

TEST_F(AdsRemotePriorityTest, UnfinishedTemporaryIsRemovedAtStart) {
    std::ofstream(CachePath() + ".tmp") << R"({"ads_prio)";
    Answer answer;
    answer.status = 500;
    SetAnswer(answer);
    Start();
    // No frame has been stepped since Start, so the leftover file is removed within Process itself
    // and not by the download routine.
    EXPECT_FALSE(fs::exists(CachePath() + ".tmp"));
    ASSERT_TRUE(RunUntilFinished());
}

TEST_F(AdsRemotePriorityTest, OversizedCacheIsNotReadAndTheBuiltInCopyServes) {
    // Valid JSON that would give "Admob" if it were read. The result "Yandex" therefore proves
    // that it was turned down for its size.
    std::ofstream(CachePath()) << R"({"ads_priority": ["admob"], "pad": ")"
                               << std::string(2u << 20, ' ') << "\"}";
    Answer answer;
    answer.status = 500;
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_TRUE(game.log().Contains("is larger than 1048576 bytes; not read"));
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Yandex"}));
}

TEST_F(AdsRemotePriorityTest, BrokenCacheFallsBackToTheBuiltInCopy) {
    // This text is short enough to be read but fails to parse, unlike the oversized cache, which
    // is refused unread. Both lead to the built-in copy.
    std::ofstream(game.game.dataDir() + "/RemotePriority.json") << "{broken";
    Answer answer;
    answer.status = 500;
    SetAnswer(answer);
    Start();
    ASSERT_TRUE(RunUntilFinished());
    EXPECT_TRUE(game.log().Contains("RemotePriority - Can't parse SAVED json file '{broken'"));
    EXPECT_EQ(Ids(*used), (std::vector<std::string>{"Yandex"}));
}

TEST(AdsRemotePriorityBuiltInTest, MissingBuiltInCopyIsAnErrorAtStartAndLeavesNoNetwork) {
    AdsGame game("");  // no built-in copy; the endpoint refuses connections
    game.Boot();
    auto used = std::make_shared<ImplList>(), removed = std::make_shared<ImplList>();
    int finishes = 0;
    ImplList all = {std::make_shared<FakeImplementation>("Admob", "admob")};
    RemotePriorityAndDisabling::Inst().Process(
        all, used, removed, game.container->Resolve<Framework::GlobalCoroutinePlayer>(), nullptr,
        [&] { ++finishes; });
    // Looked for before any frame runs: the missing copy is reported when Process is called, not
    // only once the download has failed.
    EXPECT_TRUE(game.log().Contains(
        "RemotePriority - Be carefull! 'Resources/RemotePriority/remotePriority_gp.json' are not "
        "exist or not valid!"));
    for (int i = 0; i < 600 && !finishes; ++i) {
        game.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(finishes, 1);
    // With no list from any source, nothing is sorted and both lists stay empty. An empty but
    // valid list is different: it moves every network to removed.
    EXPECT_TRUE(used->empty());
    EXPECT_TRUE(removed->empty());
    EXPECT_TRUE(
        game.log().Contains("RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError"));
}

TEST(AdsRemotePriorityParseTest, OnlyAnObjectWithAListOfStringsParses) {
    struct Case {
        const char* text;
        bool parses;
    };
    // An empty list and unknown extra keys are accepted. When "ads_priority" appears twice, the
    // last value decides: a list followed by an object fails, while a number followed by a list
    // parses. The raw bytes and the empty text must fail without throwing.
    const Case cases[] = {
        {R"({"ads_priority": ["admob", "yandex_standalone"]})", true},
        {R"({"ads_priority": [], "version": 3})", true},
        {"null", false},
        {"{}", false},
        {R"({"ads_priority": null})", false},
        {R"({"ads_priority": "admob"})", false},
        {R"({"ads_priority": ["admob", 7]})", false},
        {R"(["admob"])", false},
        {R"({"ads_priority": ["admob"])", false},
        {"", false},
        {"\xff\xfe", false},
        {R"({"ads_priority": ["admob"], "meta": {"a": {"b": [1, {"c": null}]}}})", true},
        {R"({"ads_priority": [["admob"]]})", false},
        {R"({"ads_priority": [{"id": "admob"}]})", false},
        {R"({"ads_priority": ["admob"], "ads_priority": {"a": ["admob"]}})", false},
        {R"({"ads_priority": 1, "ads_priority": ["admob"]})", true},
    };
    for (const Case& c : cases) {
        InfoFile file;
        EXPECT_EQ(RemotePriorityAndDisabling::Inst().TryParse(c.text, file), c.parses) << c.text;
    }
    // A million nested brackets (within the byte limit) are refused without building them.
    std::string deep = R"({"ads_priority": ["admob"], "x": )" + std::string(500000, '[') +
                       std::string(500000, ']') + "}";
    InfoFile deepFile;
    EXPECT_FALSE(RemotePriorityAndDisabling::Inst().TryParse(deep, deepFile));
    // The padding alone is as long as the limit, so the surrounding JSON pushes the text just over
    // it.
    std::string oversized = R"({"ads_priority": ["admob"], "pad": ")" +
                            std::string(RemotePriorityAndDisabling::MAX_FILE_BYTES, ' ') + "\"}";
    EXPECT_FALSE(RemotePriorityAndDisabling::Inst().TryParse(oversized, deepFile));

    InfoFile file;
    ASSERT_TRUE(
        RemotePriorityAndDisabling::Inst().TryParse(R"({"ads_priority": ["b", "a", "b"]})", file));
    // Parsing keeps the order and the repeated "b"; dropping repeats is left to the sorting step.
    EXPECT_EQ(file.ads_priority, (std::vector<std::string>{"b", "a", "b"}));
}

TEST(AdsRemotePriorityParseTest, LongListOfUnknownIdsDisablesEveryNetworkWithAShortLog) {
    // Builds a valid file with the ids net0, net1 and so on, with a comma before each id but the
    // first.
    auto list = [](size_t count) {
        std::string text = R"({"ads_priority": [)";
        for (size_t i = 0; i < count; ++i)
            text += (i ? ",\"net" : "\"net") + std::to_string(i) + "\"";
        return text + "]}";
    };
    InfoFile file;
    // 200,000 short ids fit in the byte limit; a list that long is refused as it is read.
    EXPECT_FALSE(RemotePriorityAndDisabling::Inst().TryParse(list(200000), file));
    // Exactly MAX_IDS entries are still accepted, so the limit is inclusive.
    ASSERT_TRUE(RemotePriorityAndDisabling::Inst().TryParse(
        list(RemotePriorityAndDisabling::MAX_IDS), file));
    auto capture = std::make_shared<engine::LogCapture>();
    engine::Log::AddSink(capture);
    ImplList all = {std::make_shared<FakeImplementation>("Admob", "admob")}, used, removed;
    // No id matches "admob", so the only network is moved to removed. Unlike Process, this step
    // works at once on plain lists.
    RemotePriorityAndDisabling::Inst().RemoveUnusedAndSort(all, used, removed, file);
    engine::Log::RemoveSink(capture);
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(removed.size(), 1u);
    // Ten ids by name, then one line for the rest; the applied list is cut the same way.
    EXPECT_EQ(capture->Count("is not finded in implementations!"), 10);
    EXPECT_TRUE(capture->Contains("RemotePriority ERROR: 'net9' is not finded"));
    // 1000 ids minus the ten that were named leave 990 for the summary line.
    EXPECT_EQ(capture->Count("RemotePriority ERROR: 990 more ids are not finded"), 1);
    EXPECT_TRUE(
        capture->Contains("APPLY: (1000) [net0, net1, net2, net3, net4, net5, net6, net7, "
                          "net8, net9, ... 990 more]"));
    // A remote file must not be able to flood the log: besides the number of lines, the length of
    // each one is bounded.
    size_t longest = 0;
    for (auto& line : capture->Lines()) longest = std::max(longest, line.text.size());
    EXPECT_LT(longest, 200u);
}

// The sorting step alone: the lines it logs, in order.
class AdsRemoveUnusedAndSortTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::AddSink(capture); }
    void TearDown() override { engine::Log::RemoveSink(capture); }
    // Runs one sort on emptied lists and a cleared capture, so no case sees the traces of the one
    // before. Each line is returned with "E " or "I " in front, which lets a plain string
    // comparison check the level too.
    std::vector<std::string> Sort(std::vector<std::string> priority) {
        InfoFile file{std::move(priority)};
        used.clear();
        removed.clear();
        capture->Clear();
        RemotePriorityAndDisabling::Inst().RemoveUnusedAndSort(all, used, removed, file);
        std::vector<std::string> lines;
        for (auto& l : capture->Lines())
            lines.push_back(std::string(l.level == engine::LogLevel::Error ? "E " : "I ") + l.text);
        return lines;
    }
    std::vector<std::string> Ids(const ImplList& list) const {
        std::vector<std::string> ids;
        for (auto& impl : list) ids.push_back(impl->ImplId());
        return ids;
    }
    std::shared_ptr<engine::LogCapture> capture = std::make_shared<engine::LogCapture>();
    // The order here matters, because networks missing from the file are expected in removed in
    // this same order.
    ImplList all = {std::make_shared<FakeImplementation>("Admob", "admob"),
                    std::make_shared<FakeImplementation>("Yandex", "yandex_standalone"),
                    std::make_shared<FakeImplementation>("UnityAds", "unityads_standalone")};
    ImplList used, removed;
};

TEST_F(AdsRemoveUnusedAndSortTest, CasesWithTheirExactLines) {
    struct Case {
        std::vector<std::string> priority;
        std::vector<std::string> used, removed;
        std::vector<std::string> lines;
    };
    // With "backfill", "unityads_standalone", "crosspromo" the two unknown ids are logged as
    // errors between APPLY and USED, in file order, and Unity Ads is still used. In the last case
    // the repeated ids appear in APPLY with a count of 4, yet each network is used once and the
    // repeats cause no error.
    const Case cases[] = {
        {{"admob"},
         {"Admob"},
         {"Yandex", "UnityAds"},
         {"I RemotePriority - APPLY: (1) [admob, ]", "I RemotePriority - USED: (1) [Admob, ]",
          "I RemotePriority - REMOVED: (2) [Yandex, UnityAds, ]"}},
        {{},
         {},
         {"Admob", "Yandex", "UnityAds"},
         {"I RemotePriority - APPLY: (0) []", "I RemotePriority - USED: (0) []",
          "I RemotePriority - REMOVED: (3) [Admob, Yandex, UnityAds, ]"}},
        {{"yandex_standalone", "admob", "unityads_standalone"},
         {"Yandex", "Admob", "UnityAds"},
         {},
         {"I RemotePriority - APPLY: (3) [yandex_standalone, admob, unityads_standalone, ]",
          "I RemotePriority - USED: (3) [Yandex, Admob, UnityAds, ]",
          "I RemotePriority - REMOVED: (0) []"}},
        {{"backfill", "unityads_standalone", "crosspromo"},
         {"UnityAds"},
         {"Admob", "Yandex"},
         {"I RemotePriority - APPLY: (3) [backfill, unityads_standalone, crosspromo, ]",
          "E RemotePriority - RemotePriority ERROR: 'backfill' is not finded in implementations!",
          "E RemotePriority - RemotePriority ERROR: 'crosspromo' is not finded in implementations!",
          "I RemotePriority - USED: (1) [UnityAds, ]",
          "I RemotePriority - REMOVED: (2) [Admob, Yandex, ]"}},
        {{"unityads_standalone", "admob", "unityads_standalone", "admob"},
         {"UnityAds", "Admob"},
         {"Yandex"},
         {"I RemotePriority - APPLY: (4) [unityads_standalone, admob, unityads_standalone, admob, "
          "]",
          "I RemotePriority - USED: (2) [UnityAds, Admob, ]",
          "I RemotePriority - REMOVED: (1) [Yandex, ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Has to run before the next two checks, since Sort is what fills used and removed.
        EXPECT_EQ(Sort(c.priority), c.lines);
        EXPECT_EQ(Ids(used), c.used);
        EXPECT_EQ(Ids(removed), c.removed);
    }
}

TEST(AdsRemotePriorityListToStringTest, DescriptionCountAndEveryElementWithItsSeparator) {
    // The old text shows that the function replaces the buffer's contents and does not append to
    // them.
    std::string sb = "left over";
    std::vector<std::string> ids = {"admob", "yandex_standalone"};
    // The separator follows the last element too, hence the ", ]" at the end. The same text is
    // returned and left in the buffer.
    EXPECT_EQ(RemotePriorityAndDisabling::ListToString<std::string>(
                  "APPLY:", sb, ids, [](const std::string& s) { return s; }),
              "APPLY: (2) [admob, yandex_standalone, ]");
    EXPECT_EQ(sb, "APPLY: (2) [admob, yandex_standalone, ]");
}

TEST(AdsRemotePriorityUriTest, AddressAndFileNamesPerStore) {
    SettingsGuard settings;
    // The endpoint ends in a slash, and the expected link still has just one before the path.
    engine::Settings::Set("remotePriorityEndpoint", "https://ads.example.invalid/");
    engine::Settings::Set("applicationIdentifier", "com.cellbreak.escape");
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(Config::StoreId::STORE_GOOGLEPLAY),
              "https://ads.example.invalid/ads/ads.php?id=com.cellbreak.escape&store=gp");
    // The "&" becomes %26, "=" becomes %3D and the space %20. Unescaped, the "&" would end the id
    // and start a second parameter.
    engine::Settings::Set("applicationIdentifier", "a&b=c d");
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(Config::StoreId::STORE_GOOGLEPLAY),
              "https://ads.example.invalid/ads/ads.php?id=a%26b%3Dc%20d&store=gp")
        << "a setting never changes the query's shape";

    struct Case {
        Config::StoreId store;
        const char* alias;
    };
    // Some aliases carry their own underscore, so the Yandex file name has two in a row:
    // remotePriority__yandex.json. Stores with an empty alias all share the name
    // remotePriority_.json.
    const Case cases[] = {{Config::StoreId::STORE_HUAWEI, "huawei"},
                          {Config::StoreId::STORE_APPSTORE, "ios"},
                          {Config::StoreId::STORE_GOOGLEPLAY, "gp"},
                          {Config::StoreId::STORE_YANDEX, "_yandex"},
                          {Config::StoreId::STORE_DISTRIBUTION, "_gd"},
                          {Config::StoreId::STORE_CRAZY, "_crazy"},
                          {Config::StoreId::STORE_AMAZON, ""},
                          {Config::StoreId::STORE_PIX, ""},
                          {Config::StoreId::DEFAULT, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(RemotePriorityUriProvider::StoreAlias(c.store), c.alias)
            << Config::ToString(c.store);
        EXPECT_EQ(RemotePriorityUriProvider::GetFileNameFor(c.store),
                  std::string("remotePriority_") + c.alias + ".json");
    }
    // The resource path has no ".json" ending, unlike the names from GetFileNameFor.
    EXPECT_EQ(RemotePriorityAndDisabling::ResourcesFilePath(), "RemotePriority/remotePriority_gp");
    EXPECT_EQ(RemotePriorityUriProvider::GameTypeAlias(AdsService::GameTypeId::Quest), "other");
    EXPECT_EQ(RemotePriorityUriProvider::GameTypeAlias(AdsService::GameTypeId::DressUp), "dressup");
}

TEST(AdsRemotePriorityUriTest, DefaultEndpointNeverResolves) {
    SettingsGuard settings;
    // With the settings emptied, both the endpoint and the application id must come from defaults
    // in the code. The host's "invalid" ending is reserved and has no address, so an unconfigured
    // build reaches no real server.
    engine::Settings::Clear();
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(Config::StoreId::STORE_GOOGLEPLAY),
              "https://ads-config.vanta.invalid/ads/ads.php?id=com.cellbreak.escape&store=gp");
}

}  // namespace
}  // namespace ads_test
