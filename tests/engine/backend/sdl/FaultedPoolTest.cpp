// The pool the first frame's textures come from: its blocks are resident before they are
// written (no page fault on the drawing thread), only the thread that started it gets them,
// and every page goes back to the system once freed or retired.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/backend/sdl/FirstFrameMemory.h"

using engine::sdl::FaultedPool;

namespace {

constexpr size_t kMB = size_t(1) << 20;

long ThreadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// Faults taken by this thread to write every byte of p.
long FaultsToWrite(void* p, size_t n) {
    const long before = ThreadFaults();
    std::memset(p, 0x5a, n);
    return ThreadFaults() - before;
}

// Whole pages inside [p, p + n) that are resident.
size_t ResidentPages(void* p, size_t n) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) / page * page;
    std::vector<unsigned char> in((to - from) / page);
    EXPECT_EQ(mincore(reinterpret_cast<void*>(from), to - from, in.data()), 0);
    size_t count = 0;
    for (unsigned char c : in) count += c & 1;
    return count;
}

// Starts pool with bytes and waits until its helper has faulted them all in.
void StartFaulted(FaultedPool& pool, size_t bytes) {
    ASSERT_TRUE(pool.Start(bytes));
    for (int i = 0; i < 2000 && pool.faulted() < bytes; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(pool.faulted(), bytes);
}

}  // namespace

TEST(FaultedPoolTest, ABlockIsResidentBeforeItIsWrittenWhereAPlainOneFaultsPageByPage) {
    FaultedPool pool;
    ASSERT_NO_FATAL_FAILURE(StartFaulted(pool, 8 * kMB));

    void* block = pool.Allocate(4 * kMB);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(pool.Owns(block));
    EXPECT_GE(FaultedPool::Capacity(block), 4 * kMB);
    // Zeroed, as SDL's calloc needs, and written without a fault.
    const auto* bytes = static_cast<const unsigned char*>(block);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[4 * kMB - 1], 0);
    EXPECT_LT(FaultsToWrite(block, 4 * kMB), 16);

    // The same size from the C library: a fault for every page or so.
    void* plain = std::malloc(4 * kMB);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(pool.Owns(plain));
    EXPECT_GT(FaultsToWrite(plain, 4 * kMB), 500);
    std::free(plain);

    // Freed, its pages leave the process.
    ASSERT_GT(ResidentPages(block, 4 * kMB), 1000u);
    pool.Free(block);
    EXPECT_EQ(ResidentPages(block, 4 * kMB), 0u);
}

TEST(FaultedPoolTest, WhatThePoolDoesNotGive) {
    FaultedPool pool;
    ASSERT_NO_FATAL_FAILURE(StartFaulted(pool, 2 * kMB));
    EXPECT_FALSE(pool.Start(2 * kMB));  // once

    struct Case {
        const char* what;
        size_t bytes;
        bool otherThread;
    };
    const Case cases[] = {
        {"a small allocation (the C library's)", FaultedPool::kLargeBytes - 1, false},
        {"more than the pool holds", 3 * kMB, false},
        {"another thread's", kMB, true},
    };
    for (const Case& c : cases) {
        void* got = reinterpret_cast<void*>(1);
        if (c.otherThread) {
            std::thread([&] { got = pool.Allocate(c.bytes); }).join();
        } else {
            got = pool.Allocate(c.bytes);
        }
        EXPECT_EQ(got, nullptr) << c.what;
    }
    // The room left: one block of a megabyte fits beside another, a third does not.
    void* a = pool.Allocate(kMB - 4096);
    void* b = pool.Allocate(kMB - 4096);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(pool.Allocate(kMB - 4096), nullptr);
    pool.Free(a);
    pool.Free(b);
}

TEST(FaultedPoolTest, RetiredThePartNeverGivenLeavesAndTheBlocksGivenStayUsable) {
    FaultedPool pool;
    ASSERT_NO_FATAL_FAILURE(StartFaulted(pool, 4 * kMB));
    auto* block = static_cast<unsigned char*>(pool.Allocate(kMB));
    ASSERT_NE(block, nullptr);
    std::memset(block, 7, kMB);
    unsigned char* tail = block + 2 * kMB;  // in the part never given
    ASSERT_TRUE(pool.Owns(tail));

    pool.Retire();
    EXPECT_EQ(pool.Allocate(kMB), nullptr);
    EXPECT_FALSE(pool.Owns(tail));  // unmapped: the system may hand it to anyone now
    EXPECT_TRUE(pool.Owns(block));
    EXPECT_EQ(block[kMB - 1], 7);

    // Grown after retirement: moved to the C library's memory with its bytes.
    auto* grown = static_cast<unsigned char*>(pool.Reallocate(block, 2 * kMB));
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(pool.Owns(grown));
    EXPECT_EQ(grown[0], 7);
    EXPECT_EQ(grown[kMB - 1], 7);
    std::free(grown);
}

TEST(FaultedPoolTest, ABlockReallocatedWhileThePoolLastsStaysInItWithItsBytes) {
    FaultedPool pool;
    ASSERT_NO_FATAL_FAILURE(StartFaulted(pool, 4 * kMB));
    auto* block = static_cast<unsigned char*>(pool.Allocate(kMB));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < kMB; ++i) block[i] = static_cast<unsigned char>(i * 31);
    auto* moved = static_cast<unsigned char*>(pool.Reallocate(block, kMB + kMB / 2));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(pool.Owns(moved));
    for (size_t i = 0; i < kMB; i += 4099)
        ASSERT_EQ(moved[i], static_cast<unsigned char>(i * 31)) << i;
    EXPECT_EQ(ResidentPages(block, kMB), 0u);  // the old block's pages went
    pool.Free(moved);
}
