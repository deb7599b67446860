/*
 * Proves that tweens already running cost no heap allocation per frame. The global operator new is
 * replaced by a counting one, a mix of endless or very long tweens is started and warmed up, and
 * the counter is then switched on around 600 frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

// Counts heap allocations while `g_counting` is set; the whole test
// executable runs through these.
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// malloc(0) may return null, but operator new must return a usable pointer even for size 0, so it
// asks for at least one byte.
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete must hand it back to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

TEST(TweenAllocation, RunningTweensAllocateNothingPerFrame) {
    Engine engine;
    float values[40] = {};
    std::string text;
    int count = 0;
    long updates = 0;
    GameObject* object = GameObject::Create("Moving");
    for (float& v : values) {
        Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f)
            .SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
    }
    Tween::Text([&text](const std::string& s) { text = s; }, "<b>Double reward!</b>", 0.7f, true)
        .SetLoops(100000000);
    Tween::Count([&count] { return count; }, [&count](int c) { count = c; }, 500, 0.6f).SetLoops(-1);
    Tween::MovePath(object->GetTransform(), {{0, 0, 0}, {1, 2, 0}, {3, 0, 1}}, 0.7f).SetLoops(-1, LoopType::Yoyo);
    Tween::Rotate(object->GetTransform(), Vec3(25, 0, 0), 0.6f).SetLoops(-1, LoopType::Yoyo);
    Tween::Scale(object->GetTransform(), 1.1f, 0.05f).SetUnscaledTime().SetLoops(-1, LoopType::Yoyo);
    engine.RunFrames(60);  // every string and pool at full size

    g_allocations = 0;
    g_counting = true;
    engine.RunFrames(600);
    // Counting stops before the checks, since the test library may allocate by itself.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    // 40 tweens over 600 frames make 24000 updates; the warm-up frames counted too, so the total
    // must be above that. It shows the tweens really ran while the counter was on.
    EXPECT_GT(updates, 40 * 600);
}
