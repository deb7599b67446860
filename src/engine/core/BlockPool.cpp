#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// A free block holds the link to the next free block of its size.
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t CLASSES = 11;  // 16, 32, ... 16384 bytes
static_assert(BlockPool::SMALLEST << (CLASSES - 1) == BlockPool::LARGEST);

// Plain pointers with no destructor: blocks still in use may be given back
// while static objects are destroyed at exit, after any thread-local
// destructor would have run.
KESTROVA_THREAD_LOCAL FreeBlock* t_free[BlockPool::SHELVES][CLASSES] = {};

std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    while ((BlockPool::SMALLEST << c) < size) ++c;
    return c;
}

std::size_t SizeOf(std::size_t c) { return BlockPool::SMALLEST << c; }

}  // namespace

void* BlockPool::Take(std::size_t size, Shelf shelf) {
    if (size == 0) size = 1;
    if (size > LARGEST) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* b = t_free[shelf][c]) {
        t_free[shelf][c] = b->next;
        return b;
    }
    return ::operator new(SizeOf(c));
}

void BlockPool::Give(void* block, std::size_t size, Shelf shelf) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_free[shelf][c];
    t_free[shelf][c] = b;
}

void BlockPool::Reserve(std::size_t size, std::size_t count, Shelf shelf) {
    if (size == 0 || size > LARGEST) return;
    const std::size_t c = ClassOf(size);
    for (std::size_t i = 0; i < count; ++i) Give(::operator new(SizeOf(c)), SizeOf(c), shelf);
}

void BlockPool::Demand::Add(std::size_t size, std::size_t count) {
    static_assert(CLASSES == ::engine::CLASSES);
    if (size == 0 || size > LARGEST) return;
    m_count[ClassOf(size)] += count;
}

void BlockPool::EnsureFree(const Demand& demand, Shelf shelf) {
    for (std::size_t c = 0; c < CLASSES; ++c) {
        const std::size_t free = FreeBlocks(SizeOf(c), shelf);
        if (free < demand.m_count[c]) Reserve(SizeOf(c), demand.m_count[c] - free, shelf);
    }
}

std::size_t BlockPool::FreeBlocks(std::size_t size, Shelf shelf) {
    if (size == 0 || size > LARGEST) return 0;
    std::size_t count = 0;
    for (const FreeBlock* b = t_free[shelf][ClassOf(size)]; b; b = b->next) ++count;
    return count;
}

}  // namespace engine
