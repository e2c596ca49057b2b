#pragma once
// Memory for the first frame's textures, faulted in ahead on a helper thread.
//
// SDL's software renderer makes each texture a surface it allocates and zeroes on the thread
// that draws. At start-up that is the first frame's whole critical path: every page of a
// window-sized picture is a page fault (about a microsecond each here, a millisecond and a
// half for a 1600x720 background), while SDL's video start before it spends most of its time
// waiting for the display server. A FaultedPool maps a block and touches its pages on a thread
// of its own meanwhile; the starting thread's large allocations are then cut from it, already
// resident. After the first frame the rest goes back to the system.
//
//   FirstFrameMemory::Install();             // first in main(), before SDL allocates anything
//   FirstFrameMemory::Prepare(2 * w * h * 4);  // before the video starts (software renderer)
//   ...                                       // first frame drawn and presented
//   FirstFrameMemory::Retire();
//
// A block cut from the pool is given back to the system (its pages, not its addresses) when it
// is freed; the pool's addresses are never handed to anything else, so a pointer in its range
// is always one of its blocks. Linux only; elsewhere Install does nothing.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>

namespace engine::sdl {

class FaultedPool {
public:
    // Allocations smaller than this are left to the C library.
    static constexpr size_t kLargeBytes = size_t(64) << 10;

    FaultedPool() = default;
    ~FaultedPool();
    FaultedPool(const FaultedPool&) = delete;
    FaultedPool& operator=(const FaultedPool&) = delete;

    // Maps bytes (rounded up to pages) and starts faulting them in on a helper thread; from
    // then on the calling thread's allocations of at least kLargeBytes come from the part
    // already faulted in. False (and nothing done) when started before or the map fails.
    bool Start(size_t bytes);
    // A zeroed block of n bytes for the thread that started the pool, or nullptr: another
    // thread, a small size, not yet faulted that far, no room left, or retired.
    void* Allocate(size_t n);
    // Whether p is a block of this pool (any thread), and the bytes one can hold.
    bool Owns(const void* p) const;
    static size_t Capacity(const void* p);
    // Gives a block's pages back to the system.
    void Free(void* p);
    // A block of this pool moved to one of n bytes (from the pool, or the C library's when
    // the pool cannot give it), or nullptr with p kept, as realloc does.
    void* Reallocate(void* p, size_t n);
    // No more blocks: the part never given goes back to the system (after the helper thread
    // has stopped). Blocks given stay usable and are freed as before.
    void Retire();
    // Bytes faulted in so far (tests).
    size_t faulted() const { return _faulted.load(std::memory_order_acquire); }

private:
    std::atomic<char*> _base{nullptr};
    std::atomic<size_t> _size{0};  // the range Owns answers for; shrinks at Retire
    std::atomic<size_t> _faulted{0};
    std::atomic<bool> _stop{false};
    size_t _next = 0;  // under _mutex
    bool _retired = false;
    std::thread::id _owner;
    std::thread _helper;
    mutable std::mutex _mutex;
};

namespace FirstFrameMemory {
// Puts SDL's allocations through the process's pool. Call before SDL allocates anything.
void Install();
// Starts the pool with bytes for the calling thread (does nothing unless installed).
void Prepare(size_t bytes);
// Ends the pool (does nothing unless prepared).
void Retire();
}  // namespace FirstFrameMemory

}  // namespace engine::sdl
