/*
 * Looks up libcurl's functions at run time and hands them out as one shared table. The public
 * calls all go through gCurl, which is built on Load. Load fills a static table by way of
 * LoadCurlLibrary and leaves the reason for a failure in gError.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/RuntimeLibrary.h"

namespace engine {
namespace {

// Written by Load, which may run on the worker that PreloadCurl asks for, so read it only after
// Curl() has returned.
std::string gError;

const CurlApi* Load() {
    // Static, because callers keep the returned pointer after Load has ended.
    static CurlApi api;
    // A failed load can leave the table partly filled, so callers get nullptr and not the table.
    return LoadCurlLibrary(kCurlLibrary, api, gError) ? &api : nullptr;
}

LibraryLoad<CurlApi> gCurl(Load);

}  // namespace

bool LoadCurlLibrary(const char* file, CurlApi& api, std::string& why) {
    // Drops the reason left by an earlier call, so a success does not return with old text.
    why.clear();
    void* library = OpenLibrary(file, why);
    if (!library) return false;
    const auto Take = FunctionsOf(library, "libcurl", why);
    // The single & runs each lookup even after one has failed; && would stop at the first missing
    // function.
    bool ok = Take("curl_global_init", api.global_init) &
              Take("curl_global_cleanup", api.global_cleanup) &
              Take("curl_easy_strerror", api.easy_strerror) &
              Take("curl_easy_init", api.easy_init) &
              Take("curl_easy_setopt", api.easy_setopt) &
              Take("curl_easy_getinfo", api.easy_getinfo) &
              Take("curl_easy_cleanup", api.easy_cleanup) &
              Take("curl_multi_init", api.multi_init) &
              Take("curl_multi_cleanup", api.multi_cleanup) &
              Take("curl_multi_add_handle", api.multi_add_handle) &
              Take("curl_multi_remove_handle", api.multi_remove_handle) &
              Take("curl_multi_perform", api.multi_perform) &
              Take("curl_multi_poll", api.multi_poll) &
              Take("curl_multi_info_read", api.multi_info_read) &
              Take("curl_multi_strerror", api.multi_strerror) &
              Take("curl_slist_append", api.slist_append) &
              Take("curl_slist_free_all", api.slist_free_all) &
              Take("curl_url", api.url) &
              Take("curl_url_cleanup", api.url_cleanup) &
              Take("curl_url_set", api.url_set) &
              Take("curl_url_get", api.url_get) &
              Take("curl_url_strerror", api.url_strerror) &
              Take("curl_free", api.free);
    return ok;
}

void PreloadCurl(std::shared_future<void> startWhen) {
    gCurl.Start(std::launch::async, std::move(startWhen));
}

bool CurlLoading() {
    return gCurl.Loading();
}

const CurlApi* Curl() {
    return gCurl.Get();
}

const std::string& CurlError() {
    // Makes sure the load has been tried and has ended before gError is read.
    Curl();
    return gError;
}

}  // namespace engine
