#pragma once
// A shared library taken at run time into a table of functions, instead of linked: its
// dependencies are then not mapped and relocated before main(), and a machine without it
// still runs (without the feature, with a reason to log).
//
//   void* lib = OpenLibrary("libfoo.so.1", why);                    // nullptr: why says it
//   bool ok = lib && TakeFunction(lib, "foo_init", api.init, "libfoo", why) & ...;
//   auto Take = FunctionsOf(lib, "libfoo", why);   // the same, for a table of them
//   bool ok = Take("foo_init", api.init) & Take("foo_quit", api.quit);
//
//   LibraryLoad<FooApi> gFoo(LoadFoo);                  // LoadFoo: const FooApi* (), once
//   gFoo.Start(std::launch::async);                     // on a worker (later calls: no change)
//   if (const FooApi* foo = gFoo.Get()) ...              // waits for it, or loads it now
//
// A library opened here stays loaded for the process (threads it started may outlive any
// caller). Thread-safe.

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// dlopen with the library's symbols kept to this table (they never serve other libraries'
// lookups); nullptr with why set when it cannot be loaded.
inline void* OpenLibrary(const char* file, std::string& why) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = std::string("cannot load ") + file + ": " + (error ? error : "unknown error");
    }
    return library;
}

// Sets slot to the library's function name; false (and why, when it says nothing yet, naming
// the function and what) when it has none.
template <class F>
bool TakeFunction(void* library, const char* name, F& slot, const char* what, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot && why.empty()) why = std::string("no ") + name + " in " + what;
    return slot != nullptr;
}

// TakeFunction bound to one library: take("name", slot), for a table's every function.
inline auto FunctionsOf(void* library, const char* what, std::string& why) {
    return [library, what, &why](const char* name, auto& slot) {
        return TakeFunction(library, name, slot, what, why);
    };
}

// One load of a library's table, started once and shared by every caller.
template <class Api>
class LibraryLoad {
public:
    using Loader = const Api* (*)();
    explicit LibraryLoad(Loader load) : _load(load) {}

    // Starts the load (once; later calls return the same one): std::launch::async on a worker,
    // std::launch::deferred on the first thread that waits. A valid startWhen holds it back
    // until it is ready.
    std::shared_future<const Api*> Start(std::launch how, std::shared_future<void> startWhen = {}) {
        std::lock_guard lock(_mutex);
        if (!_started)
            _started = std::async(how, [load = _load, startWhen] {
                           if (startWhen.valid()) startWhen.wait();
                           return load();
                       }).share();
        return *_started;
    }
    // True while a load started on a worker has not finished: Get() would wait.
    bool Loading() {
        std::shared_future<const Api*> started;
        {
            std::lock_guard lock(_mutex);
            if (!_started) return false;
            started = *_started;
        }
        return started.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    }
    // The table, waiting for a load under way or loading now; nullptr when it cannot load.
    const Api* Get() { return Start(std::launch::deferred).get(); }

private:
    Loader _load;
    std::mutex _mutex;
    std::optional<std::shared_future<const Api*>> _started;
};

}  // namespace engine
