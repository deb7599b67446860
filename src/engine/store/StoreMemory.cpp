#include "engine/store/StoreMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Each block starts with the size SQLite asked for, since SQLite frees and
// asks sizes by pointer only; 16 bytes keep what follows 16-byte aligned.
constexpr std::size_t HEADER = 16;

std::size_t& SizeField(void* p) { return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(p) - HEADER); }

void* PooledMalloc(int size) {
    if (size <= 0) return nullptr;
    unsigned char* block = nullptr;
    try {
        block = static_cast<unsigned char*>(BlockPool::Take(std::size_t(size) + HEADER));
    } catch (const std::bad_alloc&) {
        return nullptr;  // SQLite reports out of memory itself
    }
    void* p = block + HEADER;
    SizeField(p) = std::size_t(size);
    return p;
}

void PooledFree(void* p) {
    if (!p) return;
    BlockPool::Give(static_cast<unsigned char*>(p) - HEADER, SizeField(p) + HEADER);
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
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

}  // namespace engine
