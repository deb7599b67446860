#include "engine/store/StoreMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Blocks put on the store's shelf at install, by size (about 160 KB): about
// 1.5 times the most in use at once from opening the store through a race of
// saves, measured at 65, 80, 93, 19, 16, 14, 4, 4, 3 blocks of 32 to 8192
// bytes. With them a store write never asks the heap, not even the first one
// that finds the saved document grown.
struct Reserved {
    std::size_t size;
    std::size_t count;
};
constexpr Reserved RESERVED[] = {{32, 96}, {64, 128}, {128, 144}, {256, 32}, {512, 24},
                                 {1024, 24}, {2048, 8},  {4096, 6},   {8192, 6}};

// Each block starts with the size SQLite asked for, since SQLite frees and
// asks sizes by pointer only; 16 bytes keep what follows 16-byte aligned.
constexpr std::size_t HEADER = 16;

std::size_t& SizeField(void* p) { return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(p) - HEADER); }

void* PooledMalloc(int size) {
    if (size <= 0) return nullptr;
    unsigned char* block = nullptr;
    try {
        block = static_cast<unsigned char*>(BlockPool::Take(std::size_t(size) + HEADER, BlockPool::STORE));
    } catch (const std::bad_alloc&) {
        return nullptr;  // SQLite reports out of memory itself
    }
    void* p = block + HEADER;
    SizeField(p) = std::size_t(size);
    return p;
}

void PooledFree(void* p) {
    if (!p) return;
    BlockPool::Give(static_cast<unsigned char*>(p) - HEADER, SizeField(p) + HEADER, BlockPool::STORE);
}

int PooledSize(void* p) { return p ? int(SizeField(p)) : 0; }

void* PooledRealloc(void* p, int size) {
    if (!p) return PooledMalloc(size);
    if (size <= 0) {
        PooledFree(p);
        return nullptr;
    }
    void* grown = PooledMalloc(size);
    if (!grown) return nullptr;
    std::memcpy(grown, p, std::min(SizeField(p), std::size_t(size)));
    PooledFree(p);
    return grown;
}

int Roundup(int size) { return (size + 7) & ~7; }
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool UsePooledStoreMemory() {
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {PooledMalloc, PooledFree, PooledRealloc, PooledSize,
                                                    Roundup,      Init,       Shutdown,      nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) return false;
        for (const Reserved& r : RESERVED) BlockPool::Reserve(r.size, r.count, BlockPool::STORE);
        return true;
    }();
    return installed;
}

}  // namespace engine
