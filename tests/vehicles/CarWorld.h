#pragma once
// A headless race for the car tests: a fresh engine with an in-memory store,
// flat ground, a race controller, and helpers that build cars from the
// shipped templates. Cars of a test traffic kind hold a speed in their lane.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "ai/AIInterface.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/GameConsts.h"
#include "progression/CarInfo.h"
#include "progression/TemplateLoader.h"
#include "race/Game.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

namespace vehicles_test {

// A car row in the range the garage ships: top speed 55, torque 2500, centre of mass 0.3 high.
inline CarTplData Row(float speed = 55.0f, float torque = 2500.0f, float comY = 0.3f, float armor = 0.0f) {
    CarTplData row;
    row.ID = 1;
    row.Basespeed = row.Topspeed = speed;
    row.Basehandling = row.Tophandling = 1.0f;
    row.Basearmor = row.Toparmor = armor;
    row.Performanceparams = {comY, comY, torque, torque};
    return row;
}

// Holds a speed with steering against the yaw; an action-free stand-in for traffic.
class CruiseAI : public AIInterface {
public:
    CruiseAI(Car* car, float speed) : m_car(car), m_speed(speed) {}
    void Update() override {
        const float v = m_car->Speed();
        const float heading = m_car->Direction == DriveDirection::Up ? 0.0f : 180.0f;
        m_car->UpdateSteer(engine::math::DeltaAngle(m_car->SignedAngle(), heading) * 1.0f);
        m_car->UpdateMotorTorque(v < m_speed ? 1500.0f : 0.0f);
        m_car->UpdateBrake(v > m_speed + 1.0f ? 3000.0f : 0.0f);
    }

private:
    Car* m_car;
    float m_speed;
};

class CruiseCar : public Car {
public:
    float cruiseSpeed = 0.0f;  // 0: parked, braked
    void OnInit() override {
        Object().SetTag(GameConsts::TAG_NPC);
        MaxSpeed = cruiseSpeed;
        SetAI(std::make_unique<CruiseAI>(this, cruiseSpeed));
    }
};

struct CarWorld {
    engine::Engine engine;
    Game* game = nullptr;
    std::unique_ptr<CarInfo> info;

    CarWorld() {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
        game = engine::GameObject::Create("Game")->AddComponent<Game>();
    }

    static engine::GameObject* Template(const std::string& name) {
        engine::GameObject* t = CarTemplateLoader::Load("cars/" + name + ".json");
        if (!t) throw std::runtime_error("no template " + name);
        return t;
    }

    CarPlayer* Player(const CarTplData& row = Row(), const engine::Vec3& at = {5.0f, 0.2f, 0.0f},
                      const std::string& shape = "car02") {
        info = std::make_unique<CarInfo>(row);
        info->CopyFromDB(DBCarInfo{});
        engine::GameObject* object = engine::GameObject::Instantiate(*Template(shape));
        auto* player = object->AddComponent<CarPlayer>();
        player->SetInfo(info.get());
        player->Init(game, at, DriveDirection::Up);
        game->SetPlayer(player);
        return player;
    }

    // The player car of a shipped car row, on the row's own template, with
    // every upgrade at `level`.
    CarPlayer* Shipped(int id, int level, const engine::Vec3& at) {
        const CarTplData& row = TemplateLoader::Shipped().carTpls.dataArray.at(static_cast<std::size_t>(id - 1));
        std::string shape;
        for (const CarPrefabTplData& prefab : TemplateLoader::Shipped().carPrefabTpls.dataArray) {
            if (prefab.ID == id) shape = prefab.Template;
        }
        info = std::make_unique<CarInfo>(row);
        DBCarInfo db;
        db.SpeedLevel = db.HandlingLevel = db.ArmorLevel = level;
        db.Locked = false;
        info->CopyFromDB(db);
        engine::GameObject* object = engine::GameObject::Instantiate(*Template(shape));
        auto* player = object->AddComponent<CarPlayer>();
        player->SetInfo(info.get());
        player->Init(game, at, DriveDirection::Up);
        game->SetPlayer(player);
        return player;
    }

    CruiseCar* Traffic(const engine::Vec3& at, float speed, DriveDirection dir = DriveDirection::Up,
                       const std::string& shape = "car02") {
        engine::GameObject* object = engine::GameObject::Instantiate(*Template(shape));
        auto* car = object->AddComponent<CruiseCar>();
        car->cruiseSpeed = speed;
        car->Init(game, at, dir);
        game->AddCars({car});
        return car;
    }

    // A car without wheels or model for the logic tests: a rigid body moving
    // at `speed` along its facing (physics is not stepped by those tests).
    template <class T>
    T* Bare(const engine::Vec3& at, DriveDirection dir = DriveDirection::Up, float speed = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Car");
        object->AddComponent<engine::RigidBody>()->SetMass(1000.0f);
        object->AddComponent<CarConfig>();
        auto* car = object->AddComponent<T>();
        if constexpr (std::is_same_v<T, CarPlayer>) {
            info = std::make_unique<CarInfo>(Row(80.0f));
            info->CopyFromDB(DBCarInfo{});
            car->SetInfo(info.get());
        }
        car->Init(game, at, dir);
        SetSpeed(car, dir == DriveDirection::Up ? speed : -speed);
        if constexpr (std::is_same_v<T, CarPlayer>) {
            game->SetPlayer(car);
        } else {
            object->SetTag(GameConsts::TAG_NPC);
            game->AddCars({car});
        }
        return car;
    }

    static void SetSpeed(Car* car, float vz) { car->Rigid()->SetVelocity(engine::Vec3(0.0f, 0.0f, vz)); }

    void Run(float seconds) { engine.RunSeconds(seconds); }
};

}  // namespace vehicles_test
