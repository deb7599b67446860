#pragma once
// Recycled memory for the small objects a running game makes and drops all
// the time (driving actions, routine frames, the physics library's pair
// caches): a block given back goes on a free list of its size and serves the
// next request of that size, so once the lists hold as many blocks as were
// ever alive at once, making such an object asks the heap for nothing.
//
// Sizes are rounded up to a power of two from SMALLEST bytes, so that objects
// of nearby sizes (the library's arrays as they grow) share lists and the
// lists fill after a few seconds of a race; blocks are aligned as ::operator
// new aligns (16 bytes here). Larger requests than LARGEST go to the heap
// each time. Blocks are kept for the life of the thread that gave them back and
// are never returned to the heap; the lists are per thread, and a block may
// be given back on another thread than the one it was taken on.
#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t SMALLEST = 16;
    static constexpr std::size_t LARGEST = 16384;

    // A block of at least `size` bytes.
    static void* Take(std::size_t size);
    // Gives back a block from Take with the same `size`.
    static void Give(void* block, std::size_t size) noexcept;
    // Puts `count` new blocks for requests of `size` bytes on this thread's
    // free list ahead of need, e.g. while a world is made rather than in the
    // first crowded moments of a race. Nothing for sizes above LARGEST.
    static void Reserve(std::size_t size, std::size_t count);

    // A standard allocator over the pool, e.g. for std::allocate_shared.
    template <class T>
    struct Allocator {
        using value_type = T;
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "BlockPool blocks are not aligned for T");

        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) noexcept {}
        T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>&) const noexcept {
            return true;
        }
    };
};

}  // namespace engine
