#pragma once
// The physics library's memory comes from the engine's BlockPool: the pair
// caches, collision algorithms and manifolds it makes whenever two bounding
// boxes start or stop overlapping (cars passing each other, a trigger taken
// out and put back) then reuse the blocks of those dropped before, and a
// running race asks the heap for nothing. Installed once per process, before
// the first world allocates anything, and never changed after: every block
// the library frees must come from this allocator.
namespace engine {

void UsePooledLibraryMemory();

}  // namespace engine
