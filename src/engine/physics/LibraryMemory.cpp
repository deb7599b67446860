#include "engine/physics/LibraryMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Each block starts with a header that says how to give it back: the size
// taken and where the block begins, since the library frees by pointer only.
struct Header {
    std::uint32_t size;
    std::uint32_t offset;  // from the block's start to the pointer handed out
};
constexpr std::size_t HEADER = 16;  // keeps the pointer handed out 16-byte aligned
static_assert(sizeof(Header) <= HEADER);

void* PooledAlloc(size_t size, int alignment) {
    const std::size_t align = alignment > int(HEADER) ? std::size_t(alignment) : HEADER;
    const std::size_t total = size + HEADER + (align - HEADER);
    auto* block = static_cast<unsigned char*>(BlockPool::Take(total));
    const auto start = reinterpret_cast<std::uintptr_t>(block) + HEADER;
    const std::uintptr_t aligned = (start + align - 1) & ~std::uintptr_t(align - 1);
    auto* p = reinterpret_cast<unsigned char*>(aligned);
    auto* h = reinterpret_cast<Header*>(p - HEADER);
    h->size = std::uint32_t(total);
    h->offset = std::uint32_t(p - block);
    return p;
}

void PooledFree(void* ptr) {
    if (!ptr) return;
    auto* p = static_cast<unsigned char*>(ptr);
    const auto* h = reinterpret_cast<const Header*>(p - HEADER);
    BlockPool::Give(p - h->offset, h->size);
}

// Blocks reserved at install, by size (header included): the blocks a
// 50-car race still took from the heap after its first seconds (measured by
// size class in bench_FiftyCarRace), with room to spare; some 800 KB. The
// 1 KB blocks are the compound shapes' pair algorithms' search stacks, one per
// pair of a car and something near it: about 400 of them at the race's peak.
// The 2 and 4 KB blocks are the island lists' growth (bodies and contact
// manifolds of one island) in the most crowded frames, which may come in a
// steady frame long after the race began.
constexpr struct {
    std::size_t size, count;
} RESERVED[] = {{32, 512}, {64, 128}, {128, 1024}, {256, 128}, {512, 128}, {1024, 512}, {2048, 8}, {4096, 4}};

}  // namespace

void UsePooledLibraryMemory() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(PooledAlloc, PooledFree);
        for (const auto& r : RESERVED) BlockPool::Reserve(r.size, r.count);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
