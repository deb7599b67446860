/*
 * Checks that a run is repeatable: a scene of wandering objects, driven by the seeded random
 * generator, is run for 600 frames and every object's position in each frame is folded into one
 * hash. Equal seeds must give equal hashes, so any change in the order of draws, updates or
 * objects is likely to show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Wanders with random draws, spawns and destroys: enough of the core's
// ordering to show when a change makes runs differ.
class Wanderer : public ComponentOf<Wanderer> {
public:
    Vec3 velocity{0.0f};
    void OnPhysicsStep() override {
        velocity += Vec3(Random::Range(-1.0f, 1.0f), 0.0f, Random::Range(0.0f, 1.0f)) * Time::DeltaTime();
        GetTransform().Translate(velocity * Time::DeltaTime(), Space::World);
    }
    void OnUpdate() override {
        // The draw stands first in the condition, so it is made even when the scene is full.
        if (Random::Range(0, 100) < 3 && Engine::Current().ObjectCount() < 40) {
            GameObject* o = GameObject::Create("W");
            o->GetTransform().SetPosition(GetTransform().Position());
            o->AddComponent<Wanderer>();
        }
        // The first object is called "Root" and so is not destroyed, which keeps the scene from
        // dying out.
        if (Random::Range(0, 100) < 2 && Object().Name() == "W") GameObject::Destroy(&Object(), 0.25f);
        if (Random::Range(0, 10) == 0) StartRoutine(Pause());
    }
    Routine Pause() {
        co_await WaitForSeconds{Random::Range(0.0f, 0.1f)};
        velocity *= 0.99f;
    }
};

std::uint64_t Hash(std::uint64_t h, float v) {
    std::uint32_t bits;
    // Hashes the bits, so even a difference in the last place counts.
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

std::uint64_t RunOnce(std::uint64_t seed) {
    // Seeded before anything can draw.
    Random::Seed(seed);
    Engine engine;
    GameObject::Create("Root")->AddComponent<Wanderer>();
    std::uint64_t h = 1469598103934665603ull;
    for (int frame = 0; frame < 600; ++frame) {
        engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
        for (GameObject* o : engine.SceneObjects()) {
            const Vec3 p = o->GetTransform().Position();
            h = Hash(Hash(Hash(h, p.x), p.y), p.z);
        }
    }
    return Hash(h, static_cast<float>(engine.ObjectCount()));
}

}  // namespace

TEST(DeterminismTest, SameSeedGivesTheSameFramesTwice) {
    const std::uint64_t a = RunOnce(99);
    EXPECT_EQ(a, RunOnce(99));
    // Guards against a hash that does not react to the draws, which would pass the line above.
    EXPECT_NE(a, RunOnce(100));
}
