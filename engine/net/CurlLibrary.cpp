#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace engine {
namespace {

template <class F>
bool Take(void* library, const char* name, F& slot, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot && why.empty()) why = std::string("no ") + name + " in libcurl";
    return slot != nullptr;
}

std::string gError;

const CurlApi* Load() {
    static CurlApi api;
    return LoadCurlLibrary(kCurlLibrary, api, gError) ? &api : nullptr;
}

std::mutex gMutex;
std::optional<std::shared_future<const CurlApi*>> gLoad;

std::shared_future<const CurlApi*> Loader(std::launch how, std::shared_future<void> startWhen = {}) {
    std::lock_guard lock(gMutex);
    if (!gLoad)
        gLoad = std::async(how, [startWhen] {
                    if (startWhen.valid()) startWhen.wait();
                    return Load();
                }).share();
    return *gLoad;
}

}  // namespace

bool LoadCurlLibrary(const char* file, CurlApi& api, std::string& why) {
    why.clear();
    // Local: its symbols serve only through this table, never another library's lookups.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = std::string("cannot load ") + file + ": " + (error ? error : "unknown error");
        return false;
    }
    // The library stays loaded for the process: its global state outlives every transfer.
    bool ok = Take(library, "curl_global_init", api.global_init, why) &
              Take(library, "curl_global_cleanup", api.global_cleanup, why) &
              Take(library, "curl_easy_strerror", api.easy_strerror, why) &
              Take(library, "curl_easy_init", api.easy_init, why) &
              Take(library, "curl_easy_setopt", api.easy_setopt, why) &
              Take(library, "curl_easy_getinfo", api.easy_getinfo, why) &
              Take(library, "curl_easy_cleanup", api.easy_cleanup, why) &
              Take(library, "curl_multi_init", api.multi_init, why) &
              Take(library, "curl_multi_cleanup", api.multi_cleanup, why) &
              Take(library, "curl_multi_add_handle", api.multi_add_handle, why) &
              Take(library, "curl_multi_remove_handle", api.multi_remove_handle, why) &
              Take(library, "curl_multi_perform", api.multi_perform, why) &
              Take(library, "curl_multi_poll", api.multi_poll, why) &
              Take(library, "curl_multi_info_read", api.multi_info_read, why) &
              Take(library, "curl_multi_strerror", api.multi_strerror, why) &
              Take(library, "curl_slist_append", api.slist_append, why) &
              Take(library, "curl_slist_free_all", api.slist_free_all, why) &
              Take(library, "curl_url", api.url, why) &
              Take(library, "curl_url_cleanup", api.url_cleanup, why) &
              Take(library, "curl_url_set", api.url_set, why) &
              Take(library, "curl_url_get", api.url_get, why) &
              Take(library, "curl_url_strerror", api.url_strerror, why) &
              Take(library, "curl_free", api.free, why);
    return ok;
}

void PreloadCurl(std::shared_future<void> startWhen) {
    Loader(std::launch::async, std::move(startWhen));
}

bool CurlLoading() {
    std::shared_future<const CurlApi*> load;
    {
        std::lock_guard lock(gMutex);
        if (!gLoad) return false;
        load = *gLoad;
    }
    return load.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

const CurlApi* Curl() {
    return Loader(std::launch::deferred).get();
}

const std::string& CurlError() {
    Curl();
    return gError;
}

}  // namespace engine
