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
//
// Blocks sit on one of a few shelves, each with its own lists, so that users
// whose demand swings do not empty the lists of those that must find a block
// in any frame: scene objects and components (a traffic car is some forty of
// them, made and dropped all race long) take from SCENE; SQLite from STORE,
// filled when its allocator is installed; everything else from SHARED.
#include <cstddef>
#include <memory>
#include <new>

// The lists are per thread; a build without threads (the browser's) keeps
// plain statics instead, as its wasm must not hold thread-local storage
// (the linker allows that only with shared memory).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KESTROVA_THREAD_LOCAL
#else
#define KESTROVA_THREAD_LOCAL thread_local
#endif

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t SMALLEST = 16;
    static constexpr std::size_t LARGEST = 16384;

    enum Shelf { SHARED, SCENE, STORE, SHELVES };

    // A block of at least `size` bytes.
    static void* Take(std::size_t size, Shelf shelf = SHARED);
    // Gives back a block from Take with the same `size` and shelf.
    static void Give(void* block, std::size_t size, Shelf shelf = SHARED) noexcept;
    // Puts `count` new blocks for requests of `size` bytes on this thread's
    // free list ahead of need, e.g. while a world is made rather than in the
    // first crowded moments of a race. Nothing for sizes above LARGEST.
    static void Reserve(std::size_t size, std::size_t count, Shelf shelf = SHARED);
    // Free blocks on this thread's list for requests of `size` bytes (for checks).
    static std::size_t FreeBlocks(std::size_t size, Shelf shelf = SHARED);

    // Blocks wanted at once, by size class: what a set of objects will take.
    class Demand {
    public:
        void Add(std::size_t size, std::size_t count);

    private:
        friend class BlockPool;
        static constexpr std::size_t CLASSES = 11;  // SMALLEST to LARGEST
        std::size_t m_count[CLASSES] = {};
    };
    // Tops this thread's free lists of `shelf` up to `demand`: only what is
    // missing is made, so asking again for the same demand (the next race)
    // makes nothing once the first one's blocks were given back.
    static void EnsureFree(const Demand& demand, Shelf shelf);

    // A standard allocator over the pool, e.g. for std::allocate_shared.
    template <class T, Shelf S = SHARED>
    struct Allocator {
        template <class U>
        struct rebind {
            using other = Allocator<U, S>;
        };
        using value_type = T;
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "BlockPool blocks are not aligned for T");

        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U, S>&) noexcept {}
        T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T), S)); }
        void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T), S); }
        template <class U>
        bool operator==(const Allocator<U, S>&) const noexcept {
            return true;
        }
    };

    // The size of the block std::allocate_shared<T>(Allocator<T, S>{}, args...)
    // takes (T and its shared count), found without building a T: a probe
    // allocator notes the size asked of it and throws before construction.
    // Like the pool's allocator it holds no state, so the block is the same.
    template <class T, class... Args>
    static std::size_t SharedBlockSize(Args&&... args) {
        t_probed = 0;
        try {
            (void)std::allocate_shared<T>(Probe<T>{}, std::forward<Args>(args)...);
        } catch (const Probed&) {
        }
        return t_probed;
    }

private:
    struct Probed {};
    static inline KESTROVA_THREAD_LOCAL std::size_t t_probed = 0;
    template <class T>
    struct Probe {
        using value_type = T;
        Probe() = default;
        template <class U>
        Probe(const Probe<U>&) noexcept {}
        T* allocate(std::size_t n) {
            t_probed = n * sizeof(T);
            throw Probed{};
        }
        void deallocate(T*, std::size_t) noexcept {}
        template <class U>
        bool operator==(const Probe<U>&) const noexcept {
            return true;
        }
    };
};

}  // namespace engine
