// Physics cost per car per step: 60 cars of four wheels driving along a
// long flat road, two lanes, each car holding 20 units/s and steering
// against its yaw. Counters:
//   per_car_step      seconds per car per step (the median is the figure)
//   allocs_per_step   heap allocations per step once running (must be 0)
// Variants: the world alone with the wheels meeting the road (the game's
// setup), the same with wheels ray-testing every layer (other cars
// included), and the whole physics module with scene objects and components.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

// ---- counting allocator ----------------------------------------------------------

namespace {
// Running total that is never reset: each benchmark reads it before and after its timed loop and
// reports the difference. It rises only through the replaced operator new forms below, so a direct
// malloc call is not counted.
std::atomic<long long> g_allocations{0};

// Out of line, so that the compiler does not pair malloc and free across the
// replaced operators and warn about it.
[[gnu::noinline]] void* CountedAlloc(std::size_t size, std::size_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the check below would take for out of memory, so a zero
    // size asks for one byte. aligned_alloc gets a size rounded up to a multiple of the alignment:
    // 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    void* p = align <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                 : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
[[gnu::noinline]] void CountedFree(void* p) noexcept { std::free(p); }
}  // namespace

// Alignment 0 selects the malloc branch, whose memory already suits every fundamental type. The
// nothrow forms need no replacement, since the standard library's defaults call these operators
// and so are counted too.
void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlloc(size, std::size_t(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlloc(size, std::size_t(align)); }
// All the delete forms can share one free, because memory from malloc and from aligned_alloc is
// released the same way; the size and alignment arguments are not needed.
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }

namespace {

using namespace engine;

constexpr int CARS = 60;
constexpr float STEP = 0.02f;
// Road and cars sit on separate layers so that a wheel's ground mask can leave the other cars out
// of its ray tests.
constexpr int ROAD_LAYER = 1;
constexpr int CAR_LAYER = 2;
constexpr float CRUISE = 20.0f;
// The order matters: the driving code steers wheels 0 and 1, mounted at z = +1.4, and puts motor
// torque on wheels 2 and 3, at z = -1.4.
const std::array<Vec3, 4> MOUNTS{Vec3(-0.8f, -0.3f, 1.4f), Vec3(0.8f, -0.3f, 1.4f), Vec3(-0.8f, -0.3f, -1.4f),
                                 Vec3(0.8f, -0.3f, -1.4f)};

// Integer division puts cars in side-by-side pairs 15 units apart: cars 6 and 7 both start at z =
// 45, at x = 2 and x = -2. With 60 cars the last pair starts at z = 435.
Vec3 StartOf(int i) { return Vec3(i % 2 == 0 ? 2.0f : -2.0f, 0.85f, float(i / 2) * 15.0f); }

// Heading in degrees, from -180 to 180, found by rotating the forward axis and taking its
// direction in the ground plane: 0 faces +z and positive values turn towards +x.
float Yaw(const Quat& q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * 57.2957795f;
}

// On-off control without a brake: full torque below CRUISE, none at or above it, so drag has to
// bring a fast car back down.
float CruiseTorque(float speed) { return speed < CRUISE ? 1500.0f : 0.0f; }

struct WorldCar {
    BodyId body;
    std::array<WheelId, 4> wheels;
};

struct WorldScene {
    PhysicsWorld world;
    std::vector<WorldCar> cars;

    // The mask goes to every wheel and is the only thing that differs between the two world
    // benchmarks.
    explicit WorldScene(LayerMask groundMask) {
        BodySettings ground;
        ground.type = BodyType::Static;
        ground.layer = ROAD_LAYER;
        world.AddPlane(world.CreateBody(ground), PlaneSettings{});
        for (int i = 0; i < CARS; ++i) {
            BodySettings s;
            s.mass = 1500.0f;
            s.linearDrag = 0.05f;
            s.position = StartOf(i);
            s.layer = CAR_LAYER;
            WorldCar car;
            car.body = world.CreateBody(s);
            world.AddBox(car.body, BoxSettings{.size = Vec3(1.8f, 1.2f, 4.2f)});
            for (std::size_t w = 0; w < 4; ++w) {
                car.wheels[w] = world.AddWheel(car.body, WheelSettings{.mount = MOUNTS[w], .groundMask = groundMask});
            }
            cars.push_back(car);
        }
    }

    // Both lanes drive towards +z, so the z velocity serves as the speed. Steering is minus the
    // yaw, so a car turned 3 degrees gets -3. This corrects the heading only; sideways drift stays
    // and shows up in lane_error.
    void Drive() {
        for (const WorldCar& car : cars) {
            const float torque = CruiseTorque(world.Velocity(car.body).z);
            world.SetMotorTorque(car.wheels[2], torque);
            world.SetMotorTorque(car.wheels[3], torque);
            const float steer = -Yaw(world.Rotation(car.body));
            world.SetSteerAngle(car.wheels[0], steer);
            world.SetSteerAngle(car.wheels[1], steer);
        }
    }

    void Step() {
        Drive();
        world.Step(STEP);
    }
};

// Shows that the cars really drive: their mean speed and the worst distance from a lane centre.
template <class Cars, class Speed, class X>
void ReportDriving(benchmark::State& state, const Cars& cars, Speed speed, X x) {
    double sum = 0.0;
    double worst = 0.0;
    for (const auto& car : cars) {
        sum += speed(car);
        // The inner fabs folds both lanes onto x = 2, so a car at x = -2.3 counts as 0.3 off its
        // lane centre.
        worst = std::max(worst, std::fabs(std::fabs(double(x(car))) - 2.0));
    }
    state.counters["mean_speed"] = sum / double(cars.size());
    state.counters["lane_error"] = worst;
}

void Report(benchmark::State& state, long long allocations) {
    const double steps = double(state.iterations());
    // Inverting the rate turns car-steps per second into seconds per car-step: 100 steps of 60
    // cars in 0.06 s give 10 microseconds.
    state.counters["per_car_step"] =
        benchmark::Counter(steps * CARS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = double(allocations) / steps;
    // Tests the raw count, so even a single allocation in a long run sets the label, however small
    // the average looks.
    if (allocations != 0) state.SetLabel("allocates in steady state");
}

void RunWorld(benchmark::State& state, LayerMask groundMask) {
    WorldScene scene(groundMask);
    // 150 steps of 0.02 s are 3 s of simulated driving, done before the counter is read so that
    // setup and early buffer growth stay out of the figure.
    for (int i = 0; i < 150; ++i) scene.Step();  // settle and get up to speed
    const long long before = g_allocations.load();
    for (auto _ : state) scene.Step();
    // The difference is computed before Report runs, so allocations made while storing the
    // counters are not charged to the physics.
    Report(state, g_allocations.load() - before);
    ReportDriving(
        state, scene.cars, [&](const WorldCar& c) { return scene.world.Velocity(c.body).z; },
        [&](const WorldCar& c) { return scene.world.Position(c.body).x; });
}

void BM_WorldWheelsOnRoad(benchmark::State& state) { RunWorld(state, LayerBit(ROAD_LAYER)); }
void BM_WorldWheelsOnAllLayers(benchmark::State& state) { RunWorld(state, ALL_LAYERS); }

// The same race as scene objects: rigid body, box on a child, four wheel objects.
void BM_ModuleWithComponents(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Road")->AddComponent<GroundPlane>()->Object().SetLayer(ROAD_LAYER);
    struct Car {
        GameObject* object;
        RigidBody* body;
        std::array<WheelCollider*, 4> wheels;
    };
    std::vector<Car> cars;
    for (int i = 0; i < CARS; ++i) {
        GameObject* o = GameObject::Create("Car");
        o->SetLayer(CAR_LAYER);
        o->GetTransform().SetPosition(StartOf(i));
        // The wheel pointers start null and are filled in below; the car is copied into the vector
        // only after that.
        Car car{o, o->AddComponent<RigidBody>(), {}};
        car.body->SetMass(1500.0f);
        car.body->SetDrag(0.05f);
        GameObject::Create("PaintableBody", o)->AddComponent<BoxCollider>()->SetSize(Vec3(1.8f, 1.2f, 4.2f));
        for (std::size_t w = 0; w < 4; ++w) {
            GameObject* wheel = GameObject::Create("Wheel", o);
            wheel->GetTransform().SetLocalPosition(MOUNTS[w]);
            car.wheels[w] = wheel->AddComponent<WheelCollider>();
            // Same mask as BM_WorldWheelsOnRoad, so comparing the two shows what the objects and
            // components add.
            car.wheels[w]->SetGroundMask(LayerBit(ROAD_LAYER));
        }
        cars.push_back(car);
    }
    PhysicsModule& physics = PhysicsModule::Get();
    // Repeats WorldScene::Drive through the components, and steps the physics module directly
    // instead of running engine frames, which keeps the rest of the frame loop out of the timing.
    const auto step = [&] {
        for (Car& car : cars) {
            const float torque = CruiseTorque(car.body->Velocity().z);
            car.wheels[2]->SetMotorTorque(torque);
            car.wheels[3]->SetMotorTorque(torque);
            const float steer = -Yaw(car.object->GetTransform().Rotation());
            car.wheels[0]->SetSteerAngle(steer);
            car.wheels[1]->SetSteerAngle(steer);
        }
        physics.StepPhysics(STEP);
    };
    for (int i = 0; i < 150; ++i) step();
    const long long before = g_allocations.load();
    for (auto _ : state) step();
    Report(state, g_allocations.load() - before);
    ReportDriving(
        state, cars, [](const Car& c) { return c.body->Velocity().z; },
        [](const Car& c) { return c.object->GetTransform().Position().x; });
}

// Each repetition calls the function again and so builds and settles a new scene; only aggregates
// such as the median of the nine are printed.
BENCHMARK(BM_WorldWheelsOnRoad)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldWheelsOnAllLayers)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ModuleWithComponents)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
