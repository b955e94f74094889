// The window's memory handed back to the system: a large block at once when it is freed, the rest
// of what is freed on a trim. Both are glibc's; its allocator alone is tested.
#include "engine/backends/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kGlibcAllocator = true;
#else
constexpr bool kGlibcAllocator = false;
#endif

#if defined(__GLIBC__)
long residentKiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

// glibc raises its threshold for a mapping of its own the first time such a block is freed, and
// serves the next blocks of that size from its heap.
TEST(FreedMemory, ALargeBlockHasAMappingOfItsOwnEveryTime) {
    if (!kGlibcAllocator) GTEST_SKIP() << "glibc's own allocator only";
#if defined(__GLIBC__)
    engine::returnLargeBlocksAtOnce();
    constexpr std::size_t kBlock = 4 << 20;  // a 1024 x 1024 picture's pixels
    for (int round = 0; round < 3; ++round) {
        void* block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
        EXPECT_GE(mallinfo2().hblkhd, kBlock) << "round " << round;
        std::free(block);
    }
#endif
}

// Blocks freed in the middle of the heap stay with the process until a trim.
TEST(FreedMemory, WhatIsFreedAmidTheHeapGoesBackOnATrim) {
    if (!kGlibcAllocator) GTEST_SKIP() << "glibc's own allocator only";
#if defined(__GLIBC__)
    constexpr std::size_t kBlock = 64 << 10;  // below the mapping threshold
    constexpr int kBlocks = 1024;              // 64 MiB
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 1, kBlock);
    }
    void* above = std::malloc(kBlock);  // keeps the heap from shrinking at its top by itself
    std::memset(above, 1, kBlock);
    for (void* block : blocks) std::free(block);
    const long freed = residentKiB();
    engine::returnFreedMemory();
    EXPECT_LT(residentKiB(), freed - 32 * 1024);
    std::free(above);
#endif
}

}  // namespace
