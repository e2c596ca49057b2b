#include "engine/backend/sdl/FirstFrameMemory.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine::sdl {

namespace {

// Each block starts with its length in bytes (whole pages), then the caller's bytes at an
// alignment SDL's SIMD allocations and any object accept.
constexpr size_t kHeaderBytes = 64;
// The helper tells how far it has come every this many pages.
constexpr size_t kPagesPerStep = 32;

size_t PageBytes() {
#if defined(__linux__)
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
#else
    return 4096;
#endif
}

size_t RoundToPages(size_t n) {
    return (n + PageBytes() - 1) / PageBytes() * PageBytes();
}

size_t& BlockLength(void* p) {
    return *reinterpret_cast<size_t*>(static_cast<char*>(p) - kHeaderBytes);
}

}  // namespace

FaultedPool::~FaultedPool() {
    Retire();
}

bool FaultedPool::Start(size_t bytes) {
#if defined(__linux__)
    std::lock_guard lock(_mutex);
    if (_base || _retired || bytes == 0) return false;
    bytes = RoundToPages(bytes);
    void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return false;
    char* base = static_cast<char*>(m);
    _size.store(bytes, std::memory_order_release);
    _base.store(base, std::memory_order_release);
    _owner = std::this_thread::get_id();
    _helper = std::thread([this, base, bytes] {
        const size_t page = PageBytes();
        for (size_t at = 0; at < bytes && !_stop.load(std::memory_order_relaxed); at += page) {
            base[at] = 0;  // a write: a read would map the shared zero page
            if ((at / page + 1) % kPagesPerStep == 0)
                _faulted.store(at + page, std::memory_order_release);
        }
        if (!_stop.load(std::memory_order_relaxed))
            _faulted.store(bytes, std::memory_order_release);
    });
    return true;
#else
    (void)bytes;
    return false;
#endif
}

void* FaultedPool::Allocate(size_t n) {
    if (n < kLargeBytes || n > (size_t(1) << 40)) return nullptr;
    std::lock_guard lock(_mutex);
    if (!_base || _retired || std::this_thread::get_id() != _owner) return nullptr;
    const size_t block = RoundToPages(n + kHeaderBytes);
    if (_next + block > _faulted.load(std::memory_order_acquire)) return nullptr;
    char* p = _base.load(std::memory_order_relaxed) + _next + kHeaderBytes;
    _next += block;
    BlockLength(p) = block;
    return p;
}

bool FaultedPool::Owns(const void* p) const {
    const char* c = static_cast<const char*>(p);
    const char* base = _base.load(std::memory_order_acquire);
    return base && c >= base && c < base + _size.load(std::memory_order_acquire);
}

size_t FaultedPool::Capacity(const void* p) {
    return BlockLength(const_cast<void*>(p)) - kHeaderBytes;
}

void FaultedPool::Free(void* p) {
#if defined(__linux__)
    // The pages go; the addresses stay the pool's, so nothing else is ever mapped there.
    madvise(static_cast<char*>(p) - kHeaderBytes, BlockLength(p), MADV_DONTNEED);
#else
    (void)p;
#endif
}

void* FaultedPool::Reallocate(void* p, size_t n) {
    void* q = Allocate(n);
    if (!q) q = std::malloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(n, Capacity(p)));
    Free(p);
    return q;
}

void FaultedPool::Retire() {
    _stop.store(true, std::memory_order_relaxed);
    if (_helper.joinable()) _helper.join();
    std::lock_guard lock(_mutex);
    if (_retired) return;
    _retired = true;
    char* base = _base.load(std::memory_order_relaxed);
    if (!base) return;
#if defined(__linux__)
    // Owns stops answering for the tail before the tail can be mapped by anyone else.
    const size_t size = _size.load(std::memory_order_acquire);
    _size.store(_next, std::memory_order_release);
    if (_next < size) munmap(base + _next, size - _next);
#endif
}

namespace FirstFrameMemory {

namespace {

bool gInstalled = false;

FaultedPool& Pool() {
    static FaultedPool* pool = new FaultedPool;  // never destroyed: SDL frees into it at exit
    return *pool;
}

void* Malloc(size_t n) {
    if (void* p = Pool().Allocate(n)) return p;
    return std::malloc(n);
}

void* Calloc(size_t count, size_t size) {
    if (size != 0 && count <= SIZE_MAX / size)
        if (void* p = Pool().Allocate(count * size)) return p;  // never given before: zeroed
    return std::calloc(count, size);
}

void Free(void* p) {
    if (!p) return;
    if (Pool().Owns(p)) {
        Pool().Free(p);
    } else {
        std::free(p);
    }
}

void* Realloc(void* p, size_t n) {
    if (p && Pool().Owns(p)) return Pool().Reallocate(p, n);
    return std::realloc(p, n);
}

}  // namespace

void Install() {
#if defined(__linux__)
    if (gInstalled) return;
    gInstalled = SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
#endif
}

void Prepare(size_t bytes) {
    if (gInstalled) Pool().Start(bytes);
}

void Retire() {
    if (gInstalled) Pool().Retire();
}

}  // namespace FirstFrameMemory

}  // namespace engine::sdl
