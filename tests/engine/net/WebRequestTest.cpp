// WebRequest and its pump against a real HTTP server on loopback, driven by a frame loop.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Result = WebRequest::Result;

// About sixty frames a second.
constexpr auto kFrame = std::chrono::milliseconds(16);
// Must stay well above the 0.2 s timeout, the 0.1 s clock hold and the five frames (about 80 ms)
// that tests let pass before it, and well below the 10 s limit of the frame loops.
constexpr auto kSlowAnswer = std::chrono::milliseconds(1500);

// size zero bytes, gzip-compressed (about a thousandth of size on the wire).
std::string GzipOfZeros(size_t size) {
    z_stream z{};
    // 15 is zlib's largest window; adding 16 asks for a gzip wrapper instead of the zlib one, to
    // match the Content-Encoding the server announces.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // The same 1 MiB block is fed again and again, so the full size is never held in memory: 64
    // MiB takes 64 rounds.
    for (size_t fed = 0; fed < size; fed += zeros.size()) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(std::min(zeros.size(), size - fed));
        // Only the last block may finish the stream. For 64 MiB that is the round with fed at 63
        // MiB, where 63 + 1 reaches the size.
        int flush = fed + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer means deflate may have more output waiting, so it is called
        // again until it leaves room. By then it has also taken all of the block's input.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// A port on loopback that nothing listens on: bound once to learn a free number, then closed.
int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one; getsockname then tells which.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    // Still 0 if bind or getsockname failed. The number is not reserved once the socket is closed,
    // so callers ask for it right before using it.
    return port;
}

// What a test needs to tell waiting across frames from blocking inside one: how many frames ran,
// and the longest time a single Poll took.
struct FrameRun {
    int frames = 0;
    Clock::duration longestPoll{};
};

// The engine's frame loop in miniature: one Poll per frame until the request is done.
FrameRun RunFramesUntilDone(const WebRequest& request,
                            std::chrono::seconds limit = std::chrono::seconds(10)) {
    FrameRun run;
    Clock::time_point giveUp = Clock::now() + limit;
    // Running out of time is not reported here, so callers check isDone or the result themselves.
    // A request that is already done costs no frame at all.
    while (!request.isDone() && Clock::now() < giveUp) {
        Clock::time_point start = Clock::now();
        WebRequests::Poll();
        // Taken before the sleep, so it measures Poll alone and not the frame's pause.
        run.longestPoll = std::max(run.longestPoll, Clock::now() - start);
        ++run.frames;
        std::this_thread::sleep_for(kFrame);
    }
    return run;
}

// Waits on the pump's count instead of on one request, so it also covers requests whose handle the
// test has dropped.
void RunFramesUntilIdle(std::chrono::seconds limit = std::chrono::seconds(10)) {
    Clock::time_point giveUp = Clock::now() + limit;
    while (WebRequests::InFlight() > 0 && Clock::now() < giveUp) {
        WebRequests::Poll();
        std::this_thread::sleep_for(kFrame);
    }
}

// Gives each test its own HTTP server on a second thread and a log capture, while the test's
// thread plays the engine's frame loop. The pump behind WebRequests is static and shared by all
// tests, so each one has to leave it empty.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::AddSink(_log);
        // Reports both headers as the server saw them. X-Injected is filled only if a header value
        // managed to break out into a line of its own.
        _server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("probe=" + request.get_header_value("X-Cellbreak-Probe") +
                                     ";injected=" + request.get_header_value("X-Injected"),
                                 "text/plain");
        });
        _server.Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
            std::string bytes;
            // Every byte value twice, including NUL, CR and LF, which text handling would be
            // likely to damage.
            for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i % 256));
            response.set_content(bytes, "application/octet-stream");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such level", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the sleep, so a request counts as having arrived even if its client
            // gives up meanwhile.
            ++_slowHits;
            std::this_thread::sleep_for(kSlowAnswer);
            response.set_content("late", "text/plain");
        });
        _server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/echo");
        });
        _server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        _server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        _server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("ftp://127.0.0.1:1/x");
        });
        // Leads back to this same server under another name. The connection itself could work, so
        // only a comparison of host names can stop it.
        _server.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://localhost:" + std::to_string(_port) + "/echo");
        });
        // The number is how many redirects are still to come: /hop/3 goes through 2 and 1 to 0,
        // which is three redirects before the body.
        _server.Get(R"(/hop/(\d+))",
                    [](const httplib::Request& request, httplib::Response& response) {
                        int left = std::stoi(request.matches[1]);
                        if (left == 0) {
                            response.set_content("arrived", "text/plain");
                        } else {
                            response.set_redirect("/hop/" + std::to_string(left - 1));
                        }
                    });
        // A body that never ends, sent as fast as the socket takes it.
        _server.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/json", [](size_t, httplib::DataSink& sink) {
                    static const std::string block(64 * 1024, '[');
                    // The write fails once the client has closed the connection, and returning
                    // that result ends the otherwise endless body.
                    return sink.write(block.data(), block.size());
                });
        });
        // 64 MiB of zeros in about 64 KB of gzip.
        _server.Get("/bomb", [](const httplib::Request&, httplib::Response& response) {
            // Static, so the compression runs once, on the first request for it, and not while
            // later ones wait.
            static const std::string bomb = GzipOfZeros(64u << 20);
            response.set_header("Content-Encoding", "gzip");
            response.set_content(bomb, "application/json");
        });
        _server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            // The whole body is known up front, so its 3 MiB length is announced in the headers.
            response.set_content(std::string(3u << 20, 'x'), "application/json");
        });
        _server.Get("/bad-gzip", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content("this is not gzip data at all", "text/plain");
        });

        // One request per connection: curl keeps idle connections for reuse, and the server
        // would otherwise wait out its keep-alive period on every stop.
        _server.set_keep_alive_max_count(1);
        // Binding here and listening on the thread means the port is known before any test builds
        // a URL.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // listen_after_bind runs on the other thread, so the test has to wait until the server
        // really accepts. The time limit turns a server that fails to start into a failure instead
        // of a hang.
        Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(_server.is_running());
    }

    void TearDown() override {
        // The pump is drained while the server can still answer; stopping the server first would
        // turn slow requests into connection errors. The log sink goes last, so it also catches
        // what the draining logs.
        RunFramesUntilIdle();
        EXPECT_EQ(WebRequests::InFlight(), 0) << "a request was left in flight";
        _server.stop();
        // stop makes listen_after_bind return, which lets join finish. The thread does not exist
        // if SetUp failed before starting it, hence the check.
        if (_thread.joinable()) _thread.join();
        Log::RemoveSink(_log);
    }

    // The host is written as a number on purpose: the redirect to another host relies on it
    // differing from the name localhost.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Atomic because the server's threads write it and the test's thread reads it.
    std::atomic<int> _slowHits{0};
    std::shared_ptr<LogCapture> _log = std::make_shared<LogCapture>();
};

// A window's start loads libcurl on a worker: requests sent meanwhile wait for it without
// blocking the frame, then start; checks that need the library
// (the URL's) log the same line once it is there; an abort while waiting ends at once.
TEST_F(WebRequestTest, SentWhileTheLibraryLoadsStartOnceItHas) {
    // Holds the load back until set_value, so the test decides how long the library counts as
    // loading.
    std::promise<void> release;
    PreloadCurl(release.get_future().share());
    // The library is loaded once per process, so an earlier test may already have used up the
    // state this one needs.
    if (!CurlLoading()) GTEST_SKIP() << "libcurl was loaded before this test (run it alone)";
    auto first = WebRequest::Get(Url("/echo"));
    first->SetRequestHeader("X-Cellbreak-Probe", "one");
    first->Send();
    // Judging this scheme needs the library too, so the refusal can appear only after the release.
    auto refused = WebRequest::Get("ftp://127.0.0.1:1/x");
    refused->Send();
    auto aborted = WebRequest::Get(Url("/echo"));
    aborted->Send();
    std::weak_ptr<WebRequest> dropped;
    {
        // The handle dies with this block, and from then on the pump alone keeps the request
        // alive.
        auto bytes = WebRequest::Get(Url("/bytes"));
        bytes->Send();
        dropped = bytes;
    }
    aborted->Abort();
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    // Four were sent and the aborted one has left at once, without a Poll.
    EXPECT_EQ(WebRequests::InFlight(), 3);
    for (int i = 0; i < 3; ++i) WebRequests::Poll();  // frames go on while it loads
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(refused->isDone());
    EXPECT_EQ(_log->Count("refused URL"), 0);

    release.set_value();
    RunFramesUntilDone(*first);
    EXPECT_EQ(first->result(), Result::Success) << first->error();
    EXPECT_EQ(first->text(), "probe=one;injected=");
    EXPECT_EQ(refused->result(), Result::ConnectionError);
    EXPECT_EQ(_log->Count("WebRequest: refused URL 'ftp://127.0.0.1:1/x'"), 1);
    // The dropped request may finish after the first one, so the pump has to be empty before its
    // release can be checked.
    RunFramesUntilIdle();
    EXPECT_TRUE(dropped.expired()) << "a dropped request still completes and is released";
}

// Looks through the files mapped into this process, which shows whether the library was loaded by
// anyone, not just by CurlLibrary. If the list cannot be opened, the loop does not run and the
// answer is false.
bool CurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// The settings' offline defaults name hosts under "invalid": such a request ends at once, in
// the frame it is sent, and the network library is never loaded for it. Names the quick
// reading does not vouch for get the same answer from libcurl's own parser.
TEST_F(WebRequestTest, NamesThatCannotResolveEndAtOnceAndOfflineOnesLoadNoLibrary) {
    if (CurlIsMapped()) GTEST_SKIP() << "libcurl was loaded before this test (run it alone)";
    struct Case {
        const char* url;
        const char* error;
    };
    // The host is recognised in capitals, with a port and with a trailing dot. The message gives
    // it in lower case, without the port but with the dot kept.
    const Case offline[] = {
        {"https://ads-config.vanta.invalid/ads/ads.php?key=1", "Could not resolve host: ads-config.vanta.invalid"},
        {"HTTP://INVALID", "Could not resolve host: invalid"},
        {"http://cdn.Invalid.:8080/list.json", "Could not resolve host: cdn.invalid."},
    };
    for (const Case& c : offline) {
        auto request = WebRequest::Get(c.url);
        request->Send();
        // No Poll has run, so Send itself must have finished the request.
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), Result::ConnectionError) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
    }
    EXPECT_EQ(_log->Count("ConnectionError: Could not resolve host: "), 3);
    // Has to come before the next group, whose URLs do need the library.
    EXPECT_FALSE(CurlIsMapped()) << "an offline request loaded libcurl";

    // In order: a user name before the host; a name where invalid is not the last label, with a
    // port above 65535; and a scheme that is refused even though the host could not resolve
    // either.
    const Case forCurl[] = {
        {"https://user@a.invalid/x", "Could not resolve host: a.invalid"},
        {"https://a.invalid.example:99999/", "malformed URL"},
        {"ftp://a.invalid/x", "scheme 'ftp' is not allowed"},
    };
    for (const Case& c : forCurl) {
        auto request = WebRequest::Get(c.url);
        request->Send();
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), Result::ConnectionError) << c.url;
        EXPECT_NE(request->error().find(c.error), std::string::npos) << c.url << ": " << request->error();
    }
}

// A simulated clock waits for the library as it waits for an answer.
TEST_F(WebRequestTest, SettleWaitsForTheLibraryThenForTheAnswer) {
    std::promise<void> release;
    PreloadCurl(release.get_future().share());
    if (!CurlLoading()) GTEST_SKIP() << "libcurl was loaded before this test (run it alone)";
    auto request = WebRequest::Get(Url("/echo"));
    request->Send();
    // Settle blocks this thread, so the library has to be released from another one.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.set_value();
    });
    // Were Settle to return while the library is still loading, the request would be unfinished at
    // the checks below, since nothing polls after it.
    WebRequests::Settle();
    opener.join();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::Success) << request->error();
}

TEST_F(WebRequestTest, SuccessDeliversBodyAndTheLastValueOfAHeader) {
    auto request = WebRequest::Get(Url("/echo"));
    request->SetRequestHeader("X-Cellbreak-Probe", "first");
    request->SetRequestHeader("x-cellbreak-probe", "cell-7");  // replaces, is not sent twice
    request->Send();
    // Send only hands the request to the pump; even a server on the same machine is answered in a
    // later Poll.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    EXPECT_EQ(WebRequests::InFlight(), 1);

    RunFramesUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "probe=cell-7;injected=");
    // data and text are two views of the same body and must agree byte for byte.
    EXPECT_EQ(std::string(request->data().begin(), request->data().end()), request->text());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->downloadProgress(), 1.0);
    EXPECT_EQ(WebRequests::InFlight(), 0);
    EXPECT_EQ(_log->Count("WebRequest"), 0) << "a success is not an error line";
}

TEST_F(WebRequestTest, BinaryBodyIsKeptByteForByte) {
    auto request = WebRequest::Get(Url("/bytes"));
    request->Send();
    RunFramesUntilDone(*request);

    ASSERT_EQ(request->result(), Result::Success) << request->error();
    ASSERT_EQ(request->data().size(), 512u);
    ASSERT_EQ(request->text().size(), 512u);  // NUL bytes do not cut the text short
    // The pattern starts over at 256, so byte 256 is 0 again and byte 511 is 255. The size checks
    // above keep the index within the body.
    for (size_t i = 0; i < request->data().size(); ++i) {
        ASSERT_EQ(request->data()[i], static_cast<uint8_t>(i % 256)) << "byte " << i;
    }
}

TEST_F(WebRequestTest, RedirectIsFollowedToTheFinalResponse) {
    auto request = WebRequest::Get(Url("/redirect"));
    request->Send();
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->result(), Result::Success) << request->error();
    // The status is that of the last response, not of the redirect before it.
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "probe=;injected=");
}

TEST_F(WebRequestTest, ErrorStatusIsProtocolErrorWithReadableBody) {
    auto request = WebRequest::Get(Url("/missing?token=abc"));
    // The exchange with the server completes here, so unlike a connection error it leaves a status
    // code and a body to read. The error text is the status line.
    request->Send();
    RunFramesUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ProtocolError);
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->text(), "no such level");
    EXPECT_EQ(request->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(_log->Count("ProtocolError: HTTP/1.1 404 Not Found"), 1);
    EXPECT_FALSE(_log->Contains("token=abc")) << "the query string stays out of the log";
}

// url: a path starting with '/' goes to the test server, kUnusedPort to a port nobody listens
// on, anything else is used as written.
// The reserved top-level domain "invalid" never resolves (the settings' defaults use it), so such
// a request fails in Send itself instead of waiting on a resolver that may be slow or absent;
// a name that only looks like it still goes out.
TEST_F(WebRequestTest, AReservedInvalidNameFailsAtOnceWithoutAskingTheResolver) {
    // A subdomain, capitals with a trailing dot, and a port must all be recognised. This also
    // holds when the library is already loaded, where the test for the offline names is skipped.
    for (const char* url : {"https://ads-config.vanta.invalid/ads.php?a=1", "http://INVALID./",
                            "http://a.b.invalid:8080/x"}) {
        auto request = WebRequest::Get(url);
        request->Send();
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_EQ(request->result(), Result::ConnectionError) << url;
        EXPECT_NE(request->error().find("Could not resolve host"), std::string::npos) << url;
        EXPECT_EQ(WebRequests::InFlight(), 0) << url;
    }
    auto local = WebRequest::Get(Url("/echo"));
    local->Send();
    EXPECT_FALSE(local->isDone()) << "a real host is asked over the network";
    RunFramesUntilDone(*local);
    EXPECT_EQ(local->result(), Result::Success);
}

constexpr const char* kUnusedPort = "<unused port>";

// One way to fail before a usable answer. A timeout of 0 leaves the request's own default in
// place, and errorContains is matched as a part of the message.
struct ConnectionFailure {
    const char* name;
    const char* url;
    double timeoutSeconds;
    const char* errorContains;
};

class WebRequestConnectionFailureTest : public WebRequestTest,
                                        public ::testing::WithParamInterface<ConnectionFailure> {};

TEST_P(WebRequestConnectionFailureTest, EndsAsConnectionErrorWithAMessage) {
    const ConnectionFailure& failure = GetParam();
    std::string url = failure.url;
    // The replaced URL starts with http, so the next line leaves it alone. An empty URL has no
    // slash at its start either and is passed on empty.
    if (url == kUnusedPort) url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
    if (url.rfind('/', 0) == 0) url = Url(url);

    auto request = WebRequest::Get(url);
    // SetTimeout accepts only values above 0, so a 0 from the table must not reach it.
    if (failure.timeoutSeconds > 0) request->SetTimeout(failure.timeoutSeconds);
    request->Send();
    RunFramesUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_NE(request->error().find(failure.errorContains), std::string::npos)
        << "error was: " << request->error();
    // The password file's entry for root begins this way, so finding it would mean the file was
    // read, directly or through the redirect.
    EXPECT_EQ(request->text().find("root:"), std::string::npos) << "no local file is read";
    EXPECT_EQ(WebRequests::InFlight(), 0);
    EXPECT_GE(_log->Count("WebRequest"), 1) << "the failure is logged";
}

// The timeout of 0.2 s falls well inside the 1.5 s the slow answer takes. Four hops are one more
// than the three allowed, the counterpart of the test where /hop/3 arrives. The fragment "esolv"
// fits both "resolve" and "Resolving", whichever message comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestConnectionFailureTest,
    ::testing::Values(
        ConnectionFailure{"RefusedConnection", kUnusedPort, 0, "connect"},
        ConnectionFailure{"Timeout", "/slow", 0.2, "timed out"},
        ConnectionFailure{"FileScheme", "file:///etc/passwd", 0, "scheme 'file' is not allowed"},
        ConnectionFailure{"FtpScheme", "ftp://127.0.0.1/x", 0, "scheme 'ftp' is not allowed"},
        ConnectionFailure{"NoScheme", "127.0.0.1/echo", 0, "malformed URL"},
        ConnectionFailure{"Empty", "", 0, "malformed URL"},
        ConnectionFailure{"RedirectToFile", "/to-file", 0, "Protocol \"file\""},
        ConnectionFailure{"RedirectToFtp", "/to-ftp", 0, "Protocol \"ftp\""},
        // A reserved name that never resolves; the timeout only bounds a slow
        // resolver, whose message also names resolving.
        ConnectionFailure{"UnknownHost", "http://nonexistent.invalid/", 5.0, "esolv"},
        ConnectionFailure{"RedirectLoop", "/loop", 0, "redirects"},
        ConnectionFailure{"RedirectToAnotherHost", "/to-other-host", 0,
                          "host 'localhost' is not '127.0.0.1'"},
        ConnectionFailure{"TooManyHops", "/hop/4", 0, "more than 3 redirects"}),
    [](const ::testing::TestParamInfo<ConnectionFailure>& info) { return info.param.name; });

// The transfer itself works and the header promises gzip; only the decoding fails, which is why
// this is not a connection error.
TEST_F(WebRequestTest, UndecodableBodyIsDataProcessingError) {
    auto request = WebRequest::Get(Url("/bad-gzip"));
    request->Send();
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->result(), Result::DataProcessingError);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, SlowAnswerArrivesWhileFramesKeepRunning) {
    auto request = WebRequest::Get(Url("/slow"));
    request->Send();
    FrameRun run = RunFramesUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), "late");
    // Blocking until the answer would show up as a handful of frames and one Poll as long as the
    // server's delay; a loose bound on both tells the two apart.
    EXPECT_GT(run.frames, 20);
    // Half the delay is 750 ms: far more than a Poll should take even on a busy machine, yet less
    // than a Poll that waits for the answer.
    EXPECT_LT(run.longestPoll, kSlowAnswer / 2);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnce) {
    auto request = WebRequest::Get(Url("/slow"));
    request->Send();
    // A few frames get the transfer under way, so the abort hits a running request. Five take
    // about 80 ms of the server's 1.5 s.
    for (int frame = 0; frame < 5; ++frame) {
        WebRequests::Poll();
        std::this_thread::sleep_for(kFrame);
    }
    ASSERT_FALSE(request->isDone());

    request->Abort();

    // No Poll runs between the abort and these checks, so the abort must finish the request and
    // take it off the pump by itself.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebRequests::InFlight(), 0);
    request->Abort();  // a second abort changes nothing
    EXPECT_EQ(request->error(), "Request aborted");

    // An abort before Send also ends the request for good: the later Send must not put it in
    // flight.
    auto neverSent = WebRequest::Get(Url("/echo"));
    neverSent->Abort();
    neverSent->Send();
    EXPECT_EQ(neverSent->result(), Result::ConnectionError);
    EXPECT_EQ(WebRequests::InFlight(), 0);
}

TEST_F(WebRequestTest, DroppedHandleStillCompletesAndIsThenReleased) {
    std::weak_ptr<WebRequest> watch;
    {
        auto request = WebRequest::Get(Url("/slow"));
        request->Send();
        WebRequests::Poll();
        // A weak pointer watches the request without keeping it alive; the handle itself ends with
        // this block.
        watch = request;
    }
    EXPECT_FALSE(watch.expired()) << "the pump keeps an abandoned request alive";
    EXPECT_EQ(WebRequests::InFlight(), 1);

    RunFramesUntilIdle();

    EXPECT_EQ(WebRequests::InFlight(), 0);
    EXPECT_TRUE(watch.expired()) << "the pump lets go once the transfer ends";
    // The server was reached exactly once, so the request really ran after its handle was gone and
    // was not quietly cancelled.
    EXPECT_EQ(_slowHits.load(), 1);
}

TEST_F(WebRequestTest, HeaderThatWouldSplitTheLineIsRefused) {
    auto request = WebRequest::Get(Url("/echo"));
    // The line break sits once in the value and once in the name, and the third name is empty.
    // Each header is dropped as a whole: the probe arrives empty, not cut down to "ok".
    request->SetRequestHeader("X-Cellbreak-Probe", "ok\r\nX-Injected: yes");
    request->SetRequestHeader("X-Injected: yes\r\nX-Other", "v");
    request->SetRequestHeader("", "v");
    request->Send();
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), "probe=;injected=");
    EXPECT_EQ(_log->Count("refused"), 3);
}

TEST_F(WebRequestTest, MisuseAfterSendIsLoggedAndIgnored) {
    auto request = WebRequest::Get(Url("/echo"));
    // Refused for its value, while still before Send. The calls after the first Send are refused
    // for coming too late, whatever their value.
    request->SetTimeout(-1.0);
    request->Send();
    request->Send();
    request->SetRequestHeader("X-Cellbreak-Probe", "late");
    request->SetTimeout(5.0);
    // The second Send must not queue the request again.
    EXPECT_EQ(WebRequests::InFlight(), 1);
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->result(), Result::Success) << request->error();
    // An empty probe shows that the late header was not merely logged but also left out.
    EXPECT_EQ(request->text(), "probe=;injected=");
    EXPECT_TRUE(_log->Contains("is not a number of seconds > 0"));
    EXPECT_TRUE(_log->Contains("Send called twice"));
    EXPECT_TRUE(_log->Contains("header 'X-Cellbreak-Probe' set after Send"));
    EXPECT_TRUE(_log->Contains("timeout set after Send"));
}

TEST_F(WebRequestTest, RedirectsWithinTheHopLimitArrive) {
    // Exactly at the limit: 3 to 2, 2 to 1 and 1 to 0 are three redirects.
    auto request = WebRequest::Get(Url("/hop/3"));
    request->Send();
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), "arrived");
    // finalUrl names the address that answered, not the one asked for.
    EXPECT_EQ(request->finalUrl(), Url("/hop/0"));
}

// Bodies past the byte limit, counted after decompression: each ends as one error line, early,
// with the buffer never far past the limit and no frame's poll held long.
struct OversizedBody {
    // The three rows reach the limit in different ways: a body without an end or a length, one
    // that is small on the wire and grows to 64 MiB when unpacked, and one that states its 3 MiB
    // in advance.
    const char* name;
    const char* path;
};

class WebRequestOversizedBodyTest : public WebRequestTest,
                                    public ::testing::WithParamInterface<OversizedBody> {};

TEST_P(WebRequestOversizedBodyTest, EndsAsDataProcessingErrorAtTheLimit) {
    // 1048576 bytes, the number the error message below has to show.
    constexpr size_t kLimit = 1u << 20;
    auto request = WebRequest::Get(Url(GetParam().path));
    request->SetMaxBytes(kLimit);
    request->Send();
    FrameRun run = RunFramesUntilDone(*request);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::DataProcessingError);
    EXPECT_EQ(request->error(), "the answer is larger than the limit of 1048576 bytes");
    // What was received before the limit may be kept, but not a byte more than the limit.
    EXPECT_LE(request->text().size(), kLimit);
    EXPECT_EQ(_log->Count("larger than the limit"), 1);
    // Unpacking or receiving far more than a frame's worth in one Poll would show up here, even if
    // the request ended with the right error.
    EXPECT_LT(run.longestPoll, std::chrono::milliseconds(200));
}

INSTANTIATE_TEST_SUITE_P(Cases, WebRequestOversizedBodyTest,
                         ::testing::Values(OversizedBody{"EndlessBody", "/endless"},
                                           OversizedBody{"CompressedBomb", "/bomb"},
                                           OversizedBody{"AnnouncedLength", "/large"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, SettleHoldsUntilTheAnswerOrTheClockHold) {
    // Answered within its hold: done before the caller's next frame, on any machine.
    auto quick = WebRequest::Get(Url("/echo"));
    quick->Send();
    // No frame loop follows: Settle has to do the polling itself until the answer is there.
    WebRequests::Settle();
    EXPECT_TRUE(quick->isDone());
    EXPECT_EQ(quick->result(), Result::Success) << quick->error();

    // Slower than its hold: Settle lets the clock go on after the hold, the request runs on.
    auto slow = WebRequest::Get(Url("/slow"));
    // Much shorter than the server's 1.5 s, so the hold must run out first.
    slow->SetClockHold(0.1);
    slow->Send();
    Clock::time_point start = Clock::now();
    WebRequests::Settle();
    EXPECT_FALSE(slow->isDone());
    // The two bounds together show that Settle waited for the full hold of 100 ms but not for the
    // answer.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LT(Clock::now() - start, kSlowAnswer);
    RunFramesUntilDone(*slow);
    // The end of the hold does not cancel anything; ordinary frames bring the answer in later.
    EXPECT_EQ(slow->text(), "late");
}

}  // namespace
}  // namespace engine
