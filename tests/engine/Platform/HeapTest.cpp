#include "engine/Platform/Heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Heap;

TEST(Heap, GivesBackOnlyWhenTheArenasMovedSinceTheLastGivingBack) {
    constexpr size_t worth = size_t(1) << 20;
    Heap::giveBackFreed();
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));

    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 2048; ++i) {
        blocks.emplace_back(new char[1024]);
        blocks.back()[0] = char(i);
    }
    EXPECT_TRUE(Heap::giveBackIfFreedSince(worth)) << "2 MiB more in use";
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));

    blocks.clear();
    EXPECT_TRUE(Heap::giveBackIfFreedSince(worth)) << "2 MiB freed";
    EXPECT_FALSE(Heap::giveBackIfFreedSince(worth));
}
