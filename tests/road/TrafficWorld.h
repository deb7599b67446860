#pragma once
// A headless race for the road and traffic tests: a fresh engine with an
// in-memory store, flat ground, a road (from track text or a shipped track
// file, without visuals) and then the race with that road. The race has no
// car templates, so no player car and no traffic of its own; helpers add a parked player car, traffic cars (bare: a
// body without wheels, for the logic; or from the shipped templates, for the
// physics), and light templates for the spawner.
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "race/Game.h"
#include "road/CarNpcSpawner.h"
#include "road/Road.h"
#include "road/TrackLoader.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarNpc.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

namespace traffic_test {

// Track text: `pieces` is the JSON of the pieces array, `segments` of the segments array.
inline std::string TrackText(const std::string& pieces, const std::string& segments, float endZ, bool endless = false) {
    return engine::Str(R"({"look":"day","endless":)", endless ? "true" : "false", R"(,"pieces":)", pieces,
                       R"(,"segments":)", segments, R"(,"EndPoint":[0,0,)", endZ, "]}");
}

// A straight road of `count` segments `length` long, lanes at x = 2 and -2.
inline std::string StraightTrack(int count, int length = 50, bool endless = false) {
    return TrackText(engine::Str(R"([{"name":"s","Length":)", length, R"(,"Waypoints/Up":[[2,0,0],[2,0,)", length,
                                 R"(]],"Waypoints/Down":[[-2,0,)", length, R"(],[-2,0,0]]}])"),
                     engine::Str(R"([{"piece":"s","count":)", count, "}]"), endless ? 1e6f : static_cast<float>(length * count),
                     endless);
}

struct TrafficWorld {
    engine::Engine engine;
    Game* game = nullptr;
    Road* road = nullptr;

    struct File {
        std::string path;
    };

    explicit TrafficWorld(const std::string& trackText = StraightTrack(200), std::uint64_t seed = 7) {
        Begin(seed);
        TrackData data;
        if (!TrackLoader::Parse(trackText, "test track", data)) throw std::runtime_error("bad test track");
        road = TrackLoader::Build(data, false)->GetComponent<Road>();
        StartRace();
    }

    explicit TrafficWorld(File track, std::uint64_t seed = 7) {
        Begin(seed);
        engine::GameObject* root = TrackLoader::Load(track.path, false);
        if (!root) throw std::runtime_error("no track " + track.path);
        road = root->GetComponent<Road>();
        StartRace();
    }

    void SetLevel(const LevelTplData& row) { game->SetLevelTpl(row); }

    // Changes the race's level row in place: EditLevel([](LevelTplData& row) { row.Difficulty = 5; }).
    template <class Edit>
    void EditLevel(Edit edit) {
        LevelTplData row = game->LevelTpl();
        edit(row);
        game->SetLevelTpl(row);
    }

    // A player car that stays where it is put (a kinematic body without wheels).
    CarPlayer* ParkedPlayer(float z, float x = 2.0f) {
        engine::GameObject* object = engine::GameObject::Create("Player");
        auto* body = object->AddComponent<engine::RigidBody>();
        body->SetMass(1000.0f);
        body->SetKinematic(true);
        object->AddComponent<CarConfig>();
        auto* player = object->AddComponent<CarPlayer>();
        player->Init(game, engine::Vec3(x, 0.2f, z), DriveDirection::Up);
        game->SetPlayer(player);
        return player;
    }

    // A traffic car without wheels; its body moves at `speed` along its facing.
    CarNpc* BareNpc(const engine::Vec3& at, DriveDirection dir = DriveDirection::Up, float speed = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Npc");
        object->AddComponent<engine::RigidBody>()->SetMass(1000.0f);
        object->AddComponent<CarConfig>();
        auto* car = object->AddComponent<CarNpc>();
        car->Init(game, at, dir);
        SetSpeed(car, dir == DriveDirection::Up ? speed : -speed);
        game->AddCars({car});
        return car;
    }

    // Loaded once per world: templates go with the engine.
    engine::GameObject* Template(const std::string& name) {
        engine::GameObject*& t = m_templates[name];
        if (!t) t = CarTemplateLoader::Load(std::string(CarTemplateLoader::FOLDER) + "/" + name + ".json");
        if (!t) throw std::runtime_error("no template " + name);
        return t;
    }

    // A traffic car built from a shipped template, on the real physics.
    CarNpc* Npc(const engine::Vec3& at, DriveDirection dir = DriveDirection::Up, const std::string& shape = "car02") {
        engine::GameObject* object = engine::GameObject::Instantiate(*Template(shape));
        auto* car = object->AddComponent<CarNpc>();
        car->SetInfo(nullptr);
        car->Init(game, at, dir);
        game->AddCars({car});
        return car;
    }

    // Light car templates (a kinematic body and a config, no wheels) for the spawner.
    void LightCarPrefabs(int count) {
        game->CarPrefabs.clear();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* t = engine::GameObject::CreateTemplate(engine::Str("Light", i));
            auto* body = t->AddComponent<engine::RigidBody>();
            body->SetMass(1000.0f);
            body->SetKinematic(true);
            t->AddComponent<CarConfig>();
            game->CarPrefabs.emplace_back(t);
        }
    }

    CarNpcSpawner& Spawner() {
        if (!game->Spawner()) throw std::runtime_error("no spawner");
        return *game->Spawner();
    }

    static void SetSpeed(Car* car, float vz) { car->Rigid()->SetVelocity(engine::Vec3(0.0f, 0.0f, vz)); }
    void Run(float seconds) { engine.RunSeconds(seconds); }
    void Frames(int count) { engine.RunFrames(count); }

private:
    void Begin(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
    }

    // Without car templates the race controller sets nothing up by itself;
    // the test takes over its creation steps for the road and the traffic.
    void StartRace() {
        engine::GameObject* controller = engine::GameObject::Create("Game");
        game = controller->AddComponent<Game>();
        game->BuildRoad();
        if (game->GetRoad() != road) throw std::runtime_error("the race did not take the road");
        LevelTplData row;
        row.ID = 1;
        row.Type = 1;
        row.Difficulty = 3;
        SetLevel(row);
    }

    std::map<std::string, engine::GameObject*> m_templates;
};

}  // namespace traffic_test
