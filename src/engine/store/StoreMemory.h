#pragma once
// SQLite's memory from recycled blocks (BlockPool): a store write allocates
// and frees the same few dozen small blocks each time (statement registers,
// the journal, page bitmaps), so once they have been used once, saving asks
// the heap for nothing. The database files are not affected.

namespace engine {

// Installs the pooled allocator, once, before SQLite is first used. Returns
// false (and SQLite keeps its own allocator) when SQLite was already started.
bool UsePooledStoreMemory();

}  // namespace engine
