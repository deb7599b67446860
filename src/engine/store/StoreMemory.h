#pragma once
// SQLite's memory from recycled blocks of its own: a store write allocates
// and frees the same few dozen small blocks each time (statement registers,
// the journal, page bitmaps), and blocks for a store of the game's size are
// made when the allocator is installed, so saving asks the heap for nothing,
// even the first time. The database files are not affected.

namespace engine {

// Installs the pooled allocator, once, before SQLite is first used. Returns
// false (and SQLite keeps its own allocator) when SQLite was already started.
bool UsePooledStoreMemory();

}  // namespace engine
