#pragma once
// Police cars for the headless race of CarWorld: the shipped police template
// on real physics, and a wheel-less block for the tests that set positions
// and speeds by hand.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "foundation/TypeName.h"
#include "vehicles/CarCop.h"
#include "vehicles/CarWorld.h"

namespace cop_test {

using namespace vehicles_test;

// Where the race parks the police car.
inline const engine::Vec3 PARKED{-6.0f, 0.1f, 100.0f};

// The police car from its template, initialised like the race does.
inline CarCop* Police(CarWorld& w, CarPlayer* target, const engine::Vec3& at = PARKED) {
    engine::GameObject* object = engine::GameObject::Instantiate(*CarWorld::Template("police"));
    auto* cop = object->AddComponent<CarCop>();
    cop->ChaseTarget = target;
    cop->Init(w.game, at, DriveDirection::Up);
    w.game->AddCars({cop});
    return cop;
}

// A box resting on the ground with a car on it: no wheels, so it only moves
// where a test puts it. The player block never starts off by itself away
// from its lane, and traffic blocks are tagged as traffic.
template <class T>
T* Block(CarWorld& w, const engine::Vec3& at, CarPlayer* chaseTarget = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Block");
    object->AddComponent<engine::RigidBody>()->SetMass(1000.0f);
    object->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(1.8f, 1.0f, 4.0f));
    object->AddComponent<CarConfig>();
    auto* car = object->AddComponent<T>();
    if constexpr (std::is_same_v<T, CarPlayer>) {
        w.info = std::make_unique<CarInfo>(Row(55.0f));
        w.info->CopyFromDB(DBCarInfo{});
        car->SetInfo(w.info.get());
    }
    if constexpr (std::is_same_v<T, CarCop>) car->ChaseTarget = chaseTarget;
    car->Init(w.game, at, DriveDirection::Up);
    // A police block faces straight up the road rather than parked at an angle.
    if constexpr (std::is_same_v<T, CarCop>) car->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    if constexpr (std::is_same_v<T, CarPlayer>) {
        w.game->SetPlayer(car);
    } else {
        if constexpr (!std::is_same_v<T, CarCop>) object->SetTag(GameConsts::TAG_NPC);
        w.game->AddCars({car});
    }
    return car;
}

// Puts a block (or car) at `at` moving at `speed` along z and refreshes its cached position.
inline void Place(Car* car, const engine::Vec3& at, float speed) {
    car->GetTransform().SetPosition(at);
    CarWorld::SetSpeed(car, speed);
    car->OnPhysicsStep();
}

// Unfinished actions of kind A, current or queued.
template <class A>
int CountActions(const Car& car) {
    const std::string type = TypeName<A>();
    const ActionPtr& current = car.CurrentAction();
    int n = current && current->Type() == type && !current->Finished() ? 1 : 0;
    for (const ActionPtr& a : car.GetActionMgr()->GetActions()) n += a->Type() == type ? 1 : 0;
    return n;
}

}  // namespace cop_test
