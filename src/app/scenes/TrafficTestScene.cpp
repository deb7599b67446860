#include "app/scenes/TrafficTestScene.h"

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "progression/LevelKind.h"
#include "progression/TemplateManager.h"
#include "race/Game.h"
#include "road/CarNpcSpawner.h"
#include "road/TrackLoader.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

using namespace engine;

namespace {

constexpr int TRACK = 2;
constexpr int DIFFICULTY = 3;
constexpr float HELD_SPEED = 40.0f;
constexpr float HOLD_TORQUE = 2500.0f;
constexpr float HOLD_BRAKE = 3000.0f;
constexpr int GROUND_LAYER = 8;
constexpr int CARS_LAYER = 9;
constexpr int PLAYER_LAYER = 10;  // meets the ground, not the traffic

// Holds the player car at a speed: it runs after the car's own autopilot
// each frame and overrides its motor and brake (the autopilot would slow
// down behind the traffic it passes through). The car's actions keep it
// straight and in its lane.
class TestDriver : public ComponentOf<TestDriver> {
public:
    float speed = HELD_SPEED;
    void OnUpdate() override {
        auto* car = GetComponent<CarPlayer>();
        if (!car) return;
        const float v = car->Speed();
        const float torque = v < speed ? HOLD_TORQUE : 0.0f;
        car->UpdatePlayerMotorTorque(torque, torque);
        car->UpdateBrake(v > speed + 1.0f ? HOLD_BRAKE : 0.0f);
    }
};

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (GameObject* child : object.Children()) SetLayerRecursively(*child, layer);
}

// Wheels stand on the ground only, never on another car's body.
void GroundWheels(const Car& car) {
    if (!car.Config()) return;
    for (const AxleInfo& axle : car.Config()->axleInfos) {
        for (WheelCollider* wheel : {axle.leftCollider.Get(), axle.rightCollider.Get()}) {
            if (wheel) wheel->SetGroundMask(LayerBit(GROUND_LAYER));
        }
    }
}

// Writes a line per created car and per car that left the race, and keeps
// the traffic's wheels on the ground.
class TrafficLog : public ComponentOf<TrafficLog> {
public:
    void Watch(CarNpcSpawner& spawner) {
        for (Car* car : spawner.UpCars()) Spawned(*car, DriveDirection::Up);
        for (Car* car : spawner.DownCars()) Spawned(*car, DriveDirection::Down);
        m_connection = spawner.onSpawnNpc.Subscribe([this](const std::vector<Car*>& cars, DriveDirection dir) {
            for (Car* car : cars) Spawned(*car, dir);
        });
    }

    void OnUpdate() override {
        const float playerZ = PlayerZ();
        std::erase_if(m_watched, [playerZ](Watched& w) {
            if (w.car) {
                w.lastZ = w.car->Position().z;
                return false;
            }
            EventLog::Write(EventLine("despawn").Int("id", w.id).Str("dir", Name(w.dir)).Float("z", w.lastZ).Float("playerZ", playerZ));
            return true;
        });
    }

private:
    struct Watched {
        Ref<Car> car;
        int id;
        DriveDirection dir;
        float lastZ;
    };

    static const char* Name(DriveDirection dir) { return dir == DriveDirection::Down ? "down" : "up"; }

    float PlayerZ() const {
        const Game* game = GetComponent<Game>();
        return game && game->Player() ? game->Player()->GetTransform().Position().z : 0.0f;
    }

    void Spawned(Car& car, DriveDirection dir) {
        GroundWheels(car);
        const float z = car.GetTransform().Position().z;
        EventLog::Write(EventLine("spawn").Int("id", m_nextId).Str("dir", Name(dir)).Float("z", z).Str("model", car.Object().Name()).Float("playerZ", PlayerZ()));
        m_watched.push_back({&car, m_nextId++, dir, z});
    }

    std::vector<Watched> m_watched;
    SpawnDelegate::Connection m_connection;
    int m_nextId = 1;
};

// Behind and above the player car, looking up the road.
class FollowCamera : public ComponentOf<FollowCamera> {
public:
    Ref<GameObject> target;
    void OnLateUpdate() override {
        if (!target) return;
        const Vec3 p = target->GetTransform().Position();
        GetTransform().SetPosition(Vec3(0.5f, p.y + 5.5f, p.z - 11.0f));
        GetTransform().LookAt(Vec3(0.0f, p.y + 1.0f, p.z + 12.0f));
    }
};

// The race's car templates, from the car template table.
std::vector<Ref<GameObject>> LoadCarTemplates() {
    std::vector<Ref<GameObject>> templates;
    for (const CarPrefabTplData& row : TemplateManager::Instance().carPrefabTpls.dataArray) {
        GameObject* t = CarTemplateLoader::Load(std::string(CarTemplateLoader::FOLDER) + "/" + row.Template + ".json");
        if (t) SetLayerRecursively(*t, CARS_LAYER);
        templates.emplace_back(t);
    }
    return templates;
}

void HoldPlayer(CarPlayer& player) {
    SetLayerRecursively(player.Object(), PLAYER_LAYER);
    GroundWheels(player);
    player.Object().AddComponent<TestDriver>();
}

void PlaceCamera(const CarPlayer& player, RoadLook look) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClip = 600.0f;
    camera->clearColour = LookPresets::Get(look).clearColour;
    cameraObject->AddComponent<FollowCamera>()->target = &player.Object();
}

void Build() {
    TrackData track;
    if (!TrackLoader::Read(TrackLoader::TrackFile(TRACK), track)) return;
    LookPresets::Apply(TrackLoader::Look(track));
    PhysicsModule::Get().SetLayerCollision(PLAYER_LAYER, CARS_LAYER, false);
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(GROUND_LAYER);
    ground->AddComponent<GroundPlane>();
    TrackLoader::Build(track);

    // The race controller's creation places the player car, builds the road
    // and starts the traffic of the current level; the traffic then starts
    // again at the test's difficulty.
    GameObject* controller = GameObject::Create("Game");
    controller->SetActive(false);
    Game* game = controller->AddComponent<Game>();
    game->CarPrefabs = LoadCarTemplates();
    controller->SetActive(true);
    CarPlayer* player = game->Player();
    if (!game->Spawner() || !player) {
        Log::Error("TrafficTest: the race has no player car or no traffic");
        return;
    }
    LevelTplData row = game->LevelTpl();
    row.Type = static_cast<int>(LevelKind::General().type);
    row.Difficulty = DIFFICULTY;
    game->SetLevelTpl(row);
    game->StartTraffic();
    if (CarNpcSpawner* spawner = game->Spawner()) controller->AddComponent<TrafficLog>()->Watch(*spawner);
    HoldPlayer(*player);
    PlaceCamera(*player, TrackLoader::Look(track));
}

}  // namespace

void RegisterTrafficTestScene() { SceneManager::Register("TrafficTest", Build); }
