#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/BlockPool.h"

using namespace engine;

namespace {

bool Aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

struct Counted {
    static inline int alive = 0;
    int value;
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
};

}  // namespace

// A block given back serves the next request of its size class, and a request
// of another class never gets it.
TEST(BlockPool, GivenBlockServesTheNextRequestOfItsClassOnly) {
    struct Case {
        std::size_t given, asked;
        bool same;
    };
    const Case cases[] = {
        {1, 16, true},    {16, 9, true},      {17, 32, true},    {100, 128, true},
        {16, 17, false},  {4096, 4097, false}, {16384, 16384, true},
    };
    for (const Case& c : cases) {
        void* a = BlockPool::Take(c.given);
        EXPECT_TRUE(Aligned16(a));
        BlockPool::Give(a, c.given);
        void* b = BlockPool::Take(c.asked);
        EXPECT_EQ(a == b, c.same) << c.given << " then " << c.asked;
        BlockPool::Give(b, c.asked);
    }
}

// Shelves keep apart lists: a block given to one never serves another, so
// the scene's swings cannot empty the lists a steady frame relies on.
TEST(BlockPool, ShelvesKeepTheirOwnLists) {
    void* scene = BlockPool::Take(200, BlockPool::SCENE);
    BlockPool::Give(scene, 200, BlockPool::SCENE);
    const std::size_t sharedFree = BlockPool::FreeBlocks(200, BlockPool::SHARED);
    void* shared = BlockPool::Take(200);
    EXPECT_NE(shared, scene);
    EXPECT_EQ(BlockPool::Take(200, BlockPool::SCENE), scene);
    BlockPool::Give(shared, 200);
    BlockPool::Give(scene, 200, BlockPool::SCENE);
    EXPECT_EQ(BlockPool::FreeBlocks(200), std::max<std::size_t>(sharedFree, 1));

    BlockPool::Reserve(3000, 2, BlockPool::STORE);
    EXPECT_GE(BlockPool::FreeBlocks(4096, BlockPool::STORE), 2u) << "3000 bytes are served from the 4 KB class";
}

TEST(BlockPool, LargerThanLargestComesFromTheHeapAndGoesBack) {
    void* p = BlockPool::Take(BlockPool::LARGEST + 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Aligned16(p));
    static_cast<char*>(p)[BlockPool::LARGEST] = 1;  // the whole size is usable
    BlockPool::Give(p, BlockPool::LARGEST + 1);
}

TEST(BlockPool, SharedObjectsLiveAndDieAsWithMakeSharedAndReuseTheirBlock) {
    const void* first = nullptr;
    {
        auto a = std::allocate_shared<Counted>(BlockPool::Allocator<Counted>{}, 7);
        EXPECT_EQ(a->value, 7);
        EXPECT_EQ(Counted::alive, 1);
        first = a.get();
    }
    EXPECT_EQ(Counted::alive, 0);
    auto b = std::allocate_shared<Counted>(BlockPool::Allocator<Counted>{}, 8);
    EXPECT_EQ(b.get(), first);
    std::weak_ptr<Counted> watch = b;
    b.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Counted::alive, 0);
}
