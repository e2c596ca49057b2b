#include "engine/core/StartupTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct Entry {
    const char* name;
    long long ns;
};

// Read once, on the first question: the marks made before main() (static constructors) are
// the only ones that could race on it, and they all read the same environment.
const char* TraceFile() {
    static const char* file = [] {
        const char* f = std::getenv("CELLBREAK_STARTUP_TRACE");
        return f && *f ? f : nullptr;
    }();
    return file;
}

std::mutex gMutex;
Entry gMarks[StartupTrace::kMaxMarks];
int gCount = 0;
bool gWritten = false;

}  // namespace

bool StartupTrace::enabled() {
    return TraceFile() != nullptr;
}

void StartupTrace::Mark(const char* name) {
    if (!enabled()) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::lock_guard lock(gMutex);
    if (gWritten || gCount == kMaxMarks) return;
    gMarks[gCount++] = {name, static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec};
}

void StartupTrace::Write() {
    if (!enabled()) return;
    std::lock_guard lock(gMutex);
    if (gWritten) return;
    gWritten = true;
    std::FILE* out = std::fopen(TraceFile(), "w");
    if (!out) return;  // a measurement aid: the game goes on without it
    for (int i = 0; i < gCount; ++i) std::fprintf(out, "mark %s %lld\n", gMarks[i].name, gMarks[i].ns);
    std::fclose(out);
}

}  // namespace engine
