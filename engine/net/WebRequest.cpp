#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// The library's functions, set by the pump's first successful Init; every call below comes
// after it.
const CurlApi* gCurl = nullptr;
const CurlApi& C() {
    return *gCurl;
}

static_assert(CURL_ERROR_SIZE == 256, "WebRequest::kCurlErrorSize must match CURL_ERROR_SIZE");

constexpr const char* kAllowedProtocols = "http,https";
using Clock = std::chrono::steady_clock;

#ifdef CELLBREAK_VERSION
constexpr const char* kUserAgent = "Cellbreak/" CELLBREAK_VERSION;
#else
constexpr const char* kUserAgent = "Cellbreak";
#endif

const char* ResultName(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "InProgress";
        case WebRequest::Result::Success:
            return "Success";
        case WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case WebRequest::Result::ProtocolError:
            return "ProtocolError";
        case WebRequest::Result::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

// The URL as it may appear in the log: query and fragment can carry tokens, so they are cut.
std::string LoggableUrl(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    if (shown.size() != url.size()) shown += "?...";
    return shown;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Why a header name cannot go on the wire, or nullptr when it can.
const char* HeaderNameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == ':')
            return "the name holds a space, ':' or control byte";
    }
    return nullptr;
}

const char* HeaderValueProblem(const std::string& value) {
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') return "the value holds a line break or NUL";
    }
    return nullptr;
}

// Checks that url parses and names an allowed scheme; returns an empty string when it does.
std::string UrlProblem(const std::string& url) {
    CURLU* parsed = C().url();
    if (!parsed) return "out of memory while parsing the URL";
    std::string problem;
    CURLUcode rc = C().url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) {
        problem = std::string("malformed URL (") + C().url_strerror(rc) + ")";
    } else {
        char* scheme = nullptr;
        if (C().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            problem = "the URL has no scheme";
        } else if (std::string(scheme) != "http" && std::string(scheme) != "https") {
            problem = std::string("scheme '") + scheme + "' is not allowed (only http and https)";
        }
        C().free(scheme);
    }
    C().url_cleanup(parsed);
    return problem;
}

// The scheme and host of url, lower case; empty strings when it does not parse.
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
    std::pair<std::string, std::string> parts;
    CURLU* parsed = C().url();
    if (!parsed) return parts;
    if (C().url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (C().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme)
            parts.first = scheme;
        if (C().url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
            parts.second = host;
        C().free(scheme);
        C().free(host);
    }
    C().url_cleanup(parsed);
    for (std::string* part : {&parts.first, &parts.second})
        for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return parts;
}

// A name under the reserved top-level domain "invalid", which never resolves. The settings'
// defaults use such names so that an offline build falls back at once; asking the system's
// resolver about them could instead take its whole time-out on a machine without one.
bool IsReservedInvalidHost(std::string host) {
    if (!host.empty() && host.back() == '.') host.pop_back();
    constexpr std::string_view kTld = "invalid";
    if (host == kTld) return true;
    return host.size() > kTld.size() && host.ends_with(kTld) &&
           host[host.size() - kTld.size() - 1] == '.';
}

// The host of a plain http(s) URL, lower case, read without libcurl: the scheme, "://", a name
// of letters, digits, '-' and '.' (no empty label, a final dot allowed), an optional port, then
// the path. Anything else (another scheme, a user part, an address in brackets, a byte outside
// printable ASCII) is nullopt: libcurl's parser decides about it.
std::optional<std::string> PlainHost(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return std::nullopt;
    size_t colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.size() < authority.size()) {
        std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(port)) > 65535)
            return std::nullopt;
    }
    std::string_view labels = host;
    if (!labels.empty() && labels.back() == '.') labels.remove_suffix(1);
    if (labels.empty() || labels.front() == '.' || labels.find("..") != std::string_view::npos)
        return std::nullopt;
    std::string lower;
    for (char c : host) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-' && c != '.') return std::nullopt;
        lower.push_back(static_cast<char>(std::tolower(u)));
    }
    return lower;
}

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The pump

struct WebRequests::State {
    CURLM* multi = nullptr;
    bool initTried = false;
    bool globalInitDone = false;
    std::unordered_map<WebRequest*, std::shared_ptr<WebRequest>> inFlight;
    // Sent while the library was still loading on its worker; started in order once it is.
    std::vector<std::shared_ptr<WebRequest>> waiting;
    bool loadInBackground = false;        // LoadLibraryInBackground was called
    std::shared_future<void> loadAfter;   // what the load waits for first

    // Initialises libcurl and the multi handle on first use; true when both are usable.
    // Runs before any other curl call: curl_easy_init would otherwise run curl_global_init
    // itself, which is not thread-safe.
    bool Init() {
        if (!initTried) {
            initTried = true;
            gCurl = Curl();
            if (!gCurl) {
                Log::Error("WebRequests: libcurl is not available (" + CurlError() +
                           "); every request fails as off line");
                return false;
            }
            CURLcode rc = C().global_init(CURL_GLOBAL_DEFAULT);
            if (rc != CURLE_OK) {
                Log::Error(std::string("WebRequests: libcurl failed to initialise: ") +
                           C().easy_strerror(rc));
                return false;
            }
            globalInitDone = true;
            multi = C().multi_init();
            if (!multi) Log::Error("WebRequests: libcurl could not create a multi handle");
        }
        return multi != nullptr;
    }

    ~State() { WebRequests::Teardown(*this); }
};

WebRequests::State& WebRequests::Pump() {
    static State state;
    return state;
}

void WebRequests::Teardown(State& state) {
    for (auto& request : state.waiting)
        request->Complete(WebRequest::Result::ConnectionError, "Request aborted");
    state.waiting.clear();
    for (auto& [raw, request] : state.inFlight) {
        request->ReleaseTransfer(state.multi);
        request->Complete(WebRequest::Result::ConnectionError, "Request aborted");
    }
    state.inFlight.clear();
    if (state.multi) C().multi_cleanup(state.multi);
    state.multi = nullptr;
    if (state.globalInitDone) C().global_cleanup();
    state.globalInitDone = false;
}

bool WebRequests::Add(const std::shared_ptr<WebRequest>& request) {
    State& state = Pump();
    if (!state.multi) {
        request->_error = "libcurl is not available";
        return false;
    }
    CURLMcode rc = C().multi_add_handle(state.multi, static_cast<CURL*>(request->_easy));
    if (rc != CURLM_OK) {
        request->_error = std::string("could not start the transfer: ") + C().multi_strerror(rc);
        return false;
    }
    state.inFlight.emplace(request.get(), request);
    return true;
}

void WebRequests::Settle() {
    State& state = Pump();
    if (!state.waiting.empty()) {
        Curl();  // a simulated clock waits for the library as for the answer
        StartWaiting();
    }
    while (true) {
        Poll();
        if (state.inFlight.empty() || !state.multi) return;
        // Wait for the request held longest; each one is let go once its hold has passed.
        Clock::time_point now = Clock::now();
        double wait = 0.0;
        for (auto& [raw, request] : state.inFlight) {
            double hold = request->_clockHoldSeconds >= 0.0 ? request->_clockHoldSeconds
                                                            : request->_timeoutSeconds;
            double ran = std::chrono::duration<double>(now - request->_sentAt).count();
            wait = std::max(wait, hold - ran);
        }
        if (wait <= 0.0) return;
        int ms = static_cast<int>(std::clamp(std::ceil(wait * 1000.0), 1.0, 50.0));
        C().multi_poll(state.multi, nullptr, 0, ms, nullptr);
    }
}

std::shared_ptr<WebRequest> WebRequests::Unwait(WebRequest& request) {
    auto& waiting = Pump().waiting;
    auto it = std::find_if(waiting.begin(), waiting.end(),
                           [&](const auto& r) { return r.get() == &request; });
    if (it == waiting.end()) return nullptr;
    std::shared_ptr<WebRequest> kept = std::move(*it);
    waiting.erase(it);
    return kept;
}

std::shared_ptr<WebRequest> WebRequests::Remove(WebRequest& request) {
    State& state = Pump();
    auto it = state.inFlight.find(&request);
    if (it == state.inFlight.end()) return nullptr;
    std::shared_ptr<WebRequest> kept = std::move(it->second);
    state.inFlight.erase(it);
    return kept;
}

void WebRequests::LoadLibraryInBackground(std::shared_future<void> after) {
    State& state = Pump();
    state.loadInBackground = true;
    state.loadAfter = std::move(after);
}

void WebRequests::StartWaiting() {
    State& state = Pump();
    // Each start may end its request at once (and log); one that was aborted meanwhile is gone.
    for (auto& request : std::exchange(state.waiting, {})) request->Start();
}

void WebRequests::Poll() {
    State& state = Pump();
    if (!state.waiting.empty() && !CurlLoading()) StartWaiting();
    if (state.inFlight.empty()) return;

    int running = 0;
    CURLMcode rc = C().multi_perform(state.multi, &running);
    if (rc != CURLM_OK) {
        // The multi handle is unusable; end everything rather than fail again every frame.
        Log::Error(std::string("WebRequests: transfers stopped: ") + C().multi_strerror(rc));
        std::string message = std::string("network layer failed: ") + C().multi_strerror(rc);
        auto stopped = std::move(state.inFlight);
        state.inFlight.clear();
        for (auto& [raw, request] : stopped) {
            request->ReleaseTransfer(state.multi);
            request->Complete(WebRequest::Result::ConnectionError, message);
        }
        return;
    }

    // Collect first: a message is only valid until its handle is removed from the multi handle.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = C().multi_info_read(state.multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            finished.emplace_back(message->easy_handle, message->data.result);
        }
    }
    for (auto [easy, code] : finished) {
        WebRequest* raw = nullptr;
        C().easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto it = state.inFlight.find(raw);
        if (it == state.inFlight.end()) continue;
        // Holding the reference here keeps an abandoned request alive through Finish; it is
        // destroyed when this goes out of scope.
        std::shared_ptr<WebRequest> request = std::move(it->second);
        state.inFlight.erase(it);
        request->Finish(static_cast<int>(code));
    }
}

int WebRequests::InFlight() {
    return static_cast<int>(Pump().inFlight.size() + Pump().waiting.size());
}

// ---------------------------------------------------------------------------------------------
// The request

WebRequest::WebRequest(Passkey, std::string url) : _url(std::move(url)), _currentUrl(_url) {}

WebRequest::~WebRequest() {
    // In flight the pump owns a reference, so a transfer can only remain here if setup failed
    // half-way; it is not attached to the multi handle then.
    ReleaseTransfer(nullptr);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Passkey{}, std::move(url));
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (_sent) {
        Log::Error("WebRequest: header '" + name + "' set after Send for " + LoggableUrl(_url) +
                   "; ignored");
        return;
    }
    const char* problem = HeaderNameProblem(name);
    if (!problem) problem = HeaderValueProblem(value);
    if (problem) {
        Log::Error("WebRequest: header '" + name + "' refused for " + LoggableUrl(_url) + ": " +
                   problem);
        return;
    }
    for (auto& header : _headers) {
        if (EqualsIgnoreCase(header.first, name)) {
            header = {std::move(name), std::move(value)};
            return;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(double seconds) {
    if (_sent) {
        Log::Error("WebRequest: timeout set after Send for " + LoggableUrl(_url) + "; ignored");
        return;
    }
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        Log::Error("WebRequest: timeout " + std::to_string(seconds) + " for " + LoggableUrl(_url) +
                   " is not a number of seconds > 0; ignored");
        return;
    }
    _timeoutSeconds = std::min(seconds, 1e6);
}

void WebRequest::SetMaxBytes(size_t bytes) {
    if (_sent || bytes == 0) {
        Log::Error("WebRequest: byte limit " + std::to_string(bytes) + " for " + LoggableUrl(_url) +
                   (_sent ? " set after Send" : " is not >= 1") + "; ignored");
        return;
    }
    _maxBytes = bytes;
}

void WebRequest::SetClockHold(double seconds) {
    if (_sent || !std::isfinite(seconds) || seconds < 0.0) {
        Log::Error("WebRequest: clock hold for " + LoggableUrl(_url) +
                   (_sent ? " set after Send" : " is not a number of seconds >= 0") + "; ignored");
        return;
    }
    _clockHoldSeconds = seconds;
}

double WebRequest::SecondsLeft() const {
    return _timeoutSeconds - std::chrono::duration<double>(Clock::now() - _sentAt).count();
}

void WebRequest::Send() {
    if (_sent) {
        Log::Error("WebRequest: Send called twice for " + LoggableUrl(_url) + "; ignored");
        return;
    }
    _sent = true;
    _sentAt = Clock::now();
    if (isDone()) return;  // aborted before it was sent
    // A name that can never resolve ends here, without the library: an offline build's
    // defaults never load it. (Start checks the names this reading leaves to libcurl.)
    if (auto host = PlainHost(_url); host && IsReservedInvalidHost(*host)) {
        FailUnresolvable(*host);
        return;
    }
    // The library is loading, or is to be loaded, on a worker (a window's start): the request
    // starts on the first Poll after it has, its time limit counted from now.
    if (auto& pump = WebRequests::Pump();
        !pump.initTried && (pump.loadInBackground || CurlLoading() || !pump.waiting.empty())) {
        PreloadCurl(pump.loadAfter);
        pump.waiting.push_back(shared_from_this());
        return;
    }
    Start();
}

void WebRequest::FailUnresolvable(const std::string& host) {
    Complete(Result::ConnectionError, "Could not resolve host: " + host);
    Log::Error("WebRequest GET " + LoggableUrl(_url) + ": " + ResultName(Result::ConnectionError) +
               ": " + _error);
}

void WebRequest::Start() {
    if (!WebRequests::Pump().Init()) {
        Log::Error("WebRequest GET " + LoggableUrl(_url) + ": libcurl is not available");
        Complete(Result::ConnectionError, "libcurl is not available");
        return;
    }
    if (std::string problem = UrlProblem(_url); !problem.empty()) {
        Log::Error("WebRequest: refused URL '" + LoggableUrl(_url) + "': " + problem);
        Complete(Result::ConnectionError, problem);
        return;
    }
    if (const std::string host = SchemeAndHost(_url).second; IsReservedInvalidHost(host)) {
        FailUnresolvable(host);
        return;
    }
    if (!PrepareTransfer() || !WebRequests::Add(shared_from_this())) {
        ReleaseTransfer(nullptr);
        if (_error.empty()) _error = "could not start the transfer";
        Log::Error("WebRequest GET " + LoggableUrl(_url) + ": " + _error);
        Complete(Result::ConnectionError, _error);
    }
}

bool WebRequest::PrepareTransfer() {
    CURL* easy = C().easy_init();
    if (!easy) {
        _error = "libcurl could not create a transfer";
        return false;
    }
    _easy = easy;
    _curlError[0] = '\0';

    for (const auto& [name, value] : _headers) {
        // "Name;" is how curl is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = C().slist_append(_headerList, line.c_str());
        if (!grown) {
            _error = "out of memory while building the headers";
            return false;
        }
        _headerList = grown;
    }

    // Protocol limits come first: if this libcurl cannot restrict them, do not send at all.
    if (C().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        C().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK) {
        _error = "this libcurl cannot restrict transfers to http and https";
        return false;
    }
    C().easy_setopt(easy, CURLOPT_URL, _currentUrl.c_str());
    C().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Redirects are followed hop by hop in Finish, where the target's host is checked.
    C().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // An announced length over the limit ends the transfer before the body arrives; OnBody
    // counts the decoded bytes, which is what a compressed answer is measured by.
    C().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBytes));
    C().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    C().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
    C().easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    C().easy_setopt(easy, CURLOPT_ERRORBUFFER, _curlError);
    C().easy_setopt(easy, CURLOPT_PRIVATE, this);
    C().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    C().easy_setopt(easy, CURLOPT_WRITEDATA, this);
    C().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    C().easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (_headerList) C().easy_setopt(easy, CURLOPT_HTTPHEADER, _headerList);
    // What is left of the limit for this hop; at least 1 ms, as 0 would mean "no limit".
    long ms = std::max(1L, std::lround(std::min(SecondsLeft() * 1000.0, 1e9)));
    C().easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    return true;
}

std::string WebRequest::RedirectProblem(const std::string& next) const {
    auto [scheme, host] = SchemeAndHost(next);
    if (scheme.empty()) return "the target '" + LoggableUrl(next) + "' is not a URL";
    if (scheme != "http" && scheme != "https") return "Protocol \"" + scheme + "\" not allowed";
    auto [fromScheme, fromHost] = SchemeAndHost(_currentUrl);
    if (fromScheme == "https" && scheme != "https") return "https may not lead to http";
    if (host != fromHost) return "host '" + host + "' is not '" + fromHost + "'";
    if (_hops >= kMaxRedirects) return "more than " + std::to_string(kMaxRedirects) + " redirects";
    if (SecondsLeft() <= 0.0) return "the time limit has passed";
    return {};
}

bool WebRequest::FollowRedirect(const std::string& next) {
    ReleaseTransfer(WebRequests::Pump().multi);
    ++_hops;
    _currentUrl = next;
    _body.clear();
    _statusLine.clear();
    _responseCode = 0;
    if (!PrepareTransfer() || !WebRequests::Add(shared_from_this())) {
        ReleaseTransfer(nullptr);
        if (_error.empty()) _error = "could not start the transfer";
        return false;
    }
    return true;
}

void WebRequest::ReleaseTransfer(void* multi) {
    if (_easy) {
        if (multi) C().multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(_easy));
        C().easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
    if (_headerList) {
        C().slist_free_all(_headerList);
        _headerList = nullptr;
    }
}

void WebRequest::Complete(Result result, std::string message) {
    _result = result;
    _error = std::move(message);
}

void WebRequest::Finish(int curlCode) {
    auto* easy = static_cast<CURL*>(_easy);
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    C().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _responseCode = status;

    Result result = Result::Success;
    std::string message;
    if (code == CURLE_OK && IsRedirectStatus(status)) {
        char* location = nullptr;
        C().easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (location) {
            std::string next = location;
            std::string problem = RedirectProblem(next);
            if (problem.empty() && FollowRedirect(next)) return;
            if (problem.empty()) problem = _error;
            message = "redirect to " + LoggableUrl(next) + " refused: " + problem;
        }
    }
    if (!message.empty()) {
        result = Result::ConnectionError;
    } else if (code == CURLE_OK) {
        if (status >= 400) {
            result = Result::ProtocolError;
            message = _statusLine.empty() ? "HTTP " + std::to_string(status) : _statusLine;
        }
    } else {
        bool tooLarge = _bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED;
        bool dataFault = _bodyFailed || tooLarge || code == CURLE_WRITE_ERROR ||
                         code == CURLE_BAD_CONTENT_ENCODING;
        result = dataFault ? Result::DataProcessingError : Result::ConnectionError;
        message = tooLarge ? "the answer is larger than the limit of " + std::to_string(_maxBytes) +
                                 " bytes"
                  : _bodyFailed   ? "out of memory while buffering the body"
                  : _curlError[0] ? std::string(_curlError)
                                  : std::string(C().easy_strerror(code));
    }
    ReleaseTransfer(WebRequests::Pump().multi);
    Complete(result, message);
    if (result != Result::Success) {
        Log::Error("WebRequest GET " + LoggableUrl(_url) + ": " + ResultName(result) + ": " +
                   _error);
    }
}

void WebRequest::Abort() {
    if (isDone()) return;
    // Keep the pump's reference until the end: it may be the last one.
    std::shared_ptr<WebRequest> kept = WebRequests::Remove(*this);
    if (!kept) kept = WebRequests::Unwait(*this);
    ReleaseTransfer(WebRequests::Pump().multi);
    Complete(Result::ConnectionError, "Request aborted");
    Log::Info("WebRequest GET " + LoggableUrl(_url) + ": aborted");
}

const std::vector<uint8_t>& WebRequest::data() const {
    if (_dataCache.size() != _body.size()) _dataCache.assign(_body.begin(), _body.end());
    return _dataCache;
}

double WebRequest::downloadProgress() const {
    if (isDone()) return 1.0;
    if (!_easy) return 0.0;
    curl_off_t expected = -1;
    curl_off_t received = 0;
    C().easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    C().easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (expected <= 0) return 0.0;
    return std::clamp(static_cast<double>(received) / static_cast<double>(expected), 0.0, 1.0);
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    size_t bytes = size * count;
    if (bytes > request->_maxBytes - std::min(request->_maxBytes, request->_body.size())) {
        request->_bodyTooLarge = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    try {
        request->_body.append(data, bytes);
    } catch (const std::bad_alloc&) {
        request->_bodyFailed = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    return bytes;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Every response (redirects included) opens with a status line; the last one counts.
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        request->_statusLine.assign(line);
    }
    return bytes;
}

}  // namespace engine
