#include "engine/Platform/Heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Heap;

namespace {
constexpr size_t worth = size_t(1) << 20;

// 4 MiB in small blocks, written to, so that they are resident. The caller keeps a
// block made after them, so that freeing them does not shrink the heap from its top.
std::vector<std::unique_ptr<char[]>> smallBlocks() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 4096; ++i) {
        blocks.emplace_back(new char[1024]);
        for (int j = 0; j < 1024; j += 64) blocks.back()[j] = char(i + j);
    }
    return blocks;
}
}  // namespace

TEST(Heap, MemoryStillInUseIsNoReasonToGiveBack) {
    Heap::giveBackFreed();
    auto blocks = smallBlocks();
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));
    blocks.clear();
}

TEST(Heap, MemoryFreedSinceTheLastGivingBackIsGivenBackOnce) {
    auto blocks = smallBlocks();
    auto fence = std::make_unique<char[]>(64);
    Heap::giveBackFreed();
    blocks.clear();
    blocks.shrink_to_fit();
    EXPECT_TRUE(Heap::giveBackIfFreedSince(worth));
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));
}

TEST(Heap, MemoryMadeAndFreedBetweenTwoLooksIsGivenBack) {
    Heap::giveBackFreed();
    auto blocks = smallBlocks();
    auto fence = std::make_unique<char[]>(64);
    blocks.clear();
    blocks.shrink_to_fit();
    EXPECT_TRUE(Heap::giveBackIfFreedSince(worth));
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));
}
