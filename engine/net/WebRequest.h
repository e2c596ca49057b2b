#pragma once
// One HTTP(S) GET whose whole body is buffered in memory, driven by the frame loop.
//
// A request is created with Get, configured, then Send hands it to WebRequests, which advances
// every transfer a little on each WebRequests::Poll (once per frame) without ever blocking.
// The owner checks isDone() each frame and then reads result(), responseCode(), text()/data().
// Only http and https are accepted. Redirects are followed by the request itself, at most
// kMaxRedirects hops, only to the same host and never from https down to http; anything else
// ends the request as an error. Every request is bounded: a body larger than its byte limit
// (counted after decompression) and a transfer longer than its time limit end it with
// DataProcessingError or ConnectionError and one log line. Main thread only. This module does
// not upload bodies, stream to disk, cache, retry, or cope with another scheme.
//
// Simulated clocks (headless runs, tests) call WebRequests::Settle before each frame: it holds
// the caller in real time until the requests in flight have ended or have run for their
// clock-hold time, so a run sees each answer at the same frame whatever the machine's speed.
//
// Ownership: while a request is in flight the pump holds a reference to it, so an owner may drop
// its handle at any time (a fire-and-forget ping still completes); the pump lets go once the
// transfer ends, which destroys an abandoned request then. Call Abort to stop one early.

#include <chrono>
#include <cstddef>
#include <future>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct curl_slist;

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // How a request ended; InProgress until it has.
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    // Limits every request starts with; callers set tighter ones per kind of download.
    static constexpr size_t kDefaultMaxBytes = 8u << 20;  // 8 MiB
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr int kMaxRedirects = 3;

    // A GET for url (scheme required: http:// or https://); nothing happens until Send.
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Frees the request; one in flight is never destroyed, as the pump holds a reference.
    ~WebRequest();
    // Not copyable: a request is one transfer.
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Adds or replaces (name compared case-insensitively) a request header; before Send only.
    // A name or value that would break the header line (CR, LF, ':' in the name) is refused.
    void SetRequestHeader(std::string name, std::string value);
    // Whole-transfer limit in seconds, redirects included (default kDefaultTimeoutSeconds);
    // before Send only. A value that is not a positive number of seconds is refused.
    void SetTimeout(double seconds);
    // Largest body accepted, in bytes after decompression (default kDefaultMaxBytes); before
    // Send only, at least 1.
    void SetMaxBytes(size_t bytes);
    // How long WebRequests::Settle holds a simulated clock for this request, in real seconds
    // (default: the whole time limit); before Send only. 0 never holds.
    void SetClockHold(double seconds);
    // Starts the transfer on the next WebRequests::Poll and returns at once; a second call is
    // ignored. A URL that is malformed or not http/https completes here with ConnectionError.
    void Send();
    // Stops an unfinished request: it is done at once with ConnectionError "Request aborted".
    void Abort();

    // True once the request has ended, whatever its result.
    bool isDone() const { return _result != Result::InProgress; }
    // InProgress until done; HTTP status >= 400 is ProtocolError with the body still readable.
    Result result() const { return _result; }
    // HTTP status of the last response (after redirects), 0 when none arrived.
    long responseCode() const { return _responseCode; }
    // Body received so far, as text.
    const std::string& text() const { return _body; }
    // Body received so far, as bytes.
    const std::vector<uint8_t>& data() const;
    // Empty on success; otherwise a readable message ("HTTP/1.1 404 Not Found", curl's message).
    std::string error() const { return _error; }
    // Fraction of the body received, 0..1; 0 while the size is unknown, 1 once done.
    double downloadProgress() const;
    // The URL given to Get.
    const std::string& url() const { return _url; }
    // The URL of the last hop (differs from url() after a redirect).
    const std::string& finalUrl() const { return _currentUrl; }

private:
    friend class WebRequests;
    struct Passkey {};
    static constexpr size_t kCurlErrorSize = 256;  // CURL_ERROR_SIZE

public:
    // Use Get; public only so make_shared can reach it.
    WebRequest(Passkey, std::string url);

private:
    // The part of Send that needs the library: checks the URL and hands the transfer over.
    void Start();
    // Ends the request as a name that cannot resolve, with its log line.
    void FailUnresolvable(const std::string& host);
    // Fills in the outcome and frees the transfer; called by the pump with curl's final code.
    void Finish(int curlCode);
    // Marks the request done with result and message, without logging.
    void Complete(Result result, std::string message);
    // Builds the easy handle from the settings; false (with _error set) when curl refuses one.
    bool PrepareTransfer();
    // Detaches the easy handle from multi (when given) and frees it and the header list.
    void ReleaseTransfer(void* multi);
    // Why the pump may not follow a redirect to next, or "" when it may.
    std::string RedirectProblem(const std::string& next) const;
    // Starts the next hop towards next; false (with _error set) when that fails.
    bool FollowRedirect(const std::string& next);
    // Real seconds left of the time limit, counted from the first Send.
    double SecondsLeft() const;
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _currentUrl;
    double _timeoutSeconds = kDefaultTimeoutSeconds;
    size_t _maxBytes = kDefaultMaxBytes;
    double _clockHoldSeconds = -1.0;  // < 0: the whole time limit
    bool _sent = false;
    int _hops = 0;
    std::chrono::steady_clock::time_point _sentAt{};

    void* _easy = nullptr;                 // the CURL easy handle, only while in flight
    curl_slist* _headerList = nullptr;     // only while in flight
    char _curlError[kCurlErrorSize] = {};  // curl's detail for the last failure

    Result _result = Result::InProgress;
    long _responseCode = 0;
    std::string _statusLine;
    std::string _body;
    std::string _error;
    bool _bodyFailed = false;
    bool _bodyTooLarge = false;
    mutable std::vector<uint8_t> _dataCache;
};

// The pump shared by every WebRequest: one libcurl multi handle, advanced once per frame.
// No threads of its own; libcurl is loaded (engine/net/CurlLibrary.h) and initialised on the
// first Send that needs it (a request to a name under the reserved domain "invalid" does not).
// After LoadLibraryInBackground, or while a load started by PreloadCurl is still going, a Send
// returns at once and its request starts on the first Poll after the load (Settle waits for
// it), its time limit counted from the Send; without the library every request ends as
// ConnectionError.
class WebRequests {
public:
    // Advances every transfer without waiting and completes the ones that ended. Call once per
    // frame on the main thread; returns at once when nothing is in flight.
    static void Poll();
    // Number of requests sent and not yet done.
    static int InFlight();
    // From now on the first request that needs libcurl loads it on a worker (once after is
    // ready, when given) instead of on the calling thread. A window's start calls it.
    static void LoadLibraryInBackground(std::shared_future<void> after = {});
    // For simulated clocks only: polls, waiting in real time, until every request in flight has
    // ended or has been in flight longer than its clock hold. Returns at once when none is.
    static void Settle();

private:
    friend class WebRequest;
    // Hands a configured transfer to the multi handle; false (with the request's error set)
    // when that fails.
    static bool Add(const std::shared_ptr<WebRequest>& request);
    // Takes request out of the in-flight set and returns the pump's reference to it.
    static std::shared_ptr<WebRequest> Remove(WebRequest& request);
    // Takes request out of those waiting for the library and returns the pump's reference.
    static std::shared_ptr<WebRequest> Unwait(WebRequest& request);
    // Starts the requests that waited for the library.
    static void StartWaiting();

    struct State;
    static State& Pump();
    // Ends every transfer at shutdown, silently (the log may already be gone).
    static void Teardown(State& state);
};

}  // namespace engine
