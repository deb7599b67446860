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

}  // namespace

void UsePooledLibraryMemory() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(PooledAlloc, PooledFree);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
