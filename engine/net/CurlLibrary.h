#pragma once
// The libcurl functions WebRequest calls, taken from the shared library at run time instead of
// at process start: libcurl and the TLS, HTTP/2, IDN, LDAP, SSH and Kerberos libraries it pulls
// in are some thirty libraries that a start would otherwise map and relocate before main(),
// and whose pages would stay resident in a game that never goes on line.
//
//   engine::PreloadCurl();                           // a window's start: loads on a worker
//   if (engine::CurlLoading()) { /* come back later */ }
//   if (const engine::CurlApi* curl = engine::Curl()) curl->easy_init();  // waits, or loads now
//
// Without PreloadCurl the first Curl() loads it on the calling thread. A machine without the
// library gets nullptr and CurlError() says why. Thread-safe.

#include <curl/curl.h>

#include <future>
#include <string>

namespace engine {

struct CurlApi {
    CURLcode (*global_init)(long flags);
    void (*global_cleanup)();
    const char* (*easy_strerror)(CURLcode);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int* running);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd extra[], unsigned int count, int timeoutMs,
                            int* ready);
    CURLMsg* (*multi_info_read)(CURLM*, int* queued);
    const char* (*multi_strerror)(CURLMcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU*);
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int flags);
    CURLUcode (*url_get)(const CURLU*, CURLUPart, char** part, unsigned int flags);
    const char* (*url_strerror)(CURLUcode);
    void (*free)(void*);
};

// The shared library loaded ("libcurl.so.4").
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

// Starts loading the library on a worker thread (once; later calls do nothing). A valid
// startWhen holds the load back until it is ready (tests use it to keep the load going).
void PreloadCurl(std::shared_future<void> startWhen = {});
// True while a load started by PreloadCurl has not finished; Curl() would wait.
bool CurlLoading();
// The library's functions, waiting for the load (or loading now); nullptr when it cannot load.
const CurlApi* Curl();
// Why Curl() is nullptr ("" when it is not).
const std::string& CurlError();

// Loads file and fills api; false with why when the library or a function is missing. The
// library stays loaded. Curl() uses it with kCurlLibrary.
bool LoadCurlLibrary(const char* file, CurlApi& api, std::string& why);

}  // namespace engine
