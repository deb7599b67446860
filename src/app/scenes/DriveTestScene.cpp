/*
 * Builds a test track and logs what a self-driving car does on it. BuildDriveTest lays the road,
 * creates the Game, loads the two car shapes, then adds the monitor, the player and the parked
 * cars; the Game comes before the cars because each car's Init takes it. DriveTestMonitor then
 * watches the player on two paths: OnUpdate writes a line when the lane differs from the last one
 * seen, and a routine writes the position at intervals.
 */
#include "app/scenes/DriveTestScene.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/GroundPlane.h"
#include "engine/render/ModelInstance.h"
#include "foundation/GameConsts.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "race/Game.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

using namespace engine;

namespace {

constexpr float SEGMENT_LENGTH = 50.0f;
// With the -20 offset in PlaceRoad, the segments start at z -20 and the last is placed at 1930,
// well past the last parked car at 1150.
constexpr int SEGMENTS = 40;
constexpr float PARKED_BRAKE = 1000000.0f;

// Own-lane cars to overtake, and oncoming ones between them that send the
// autopilot back to its lane.
constexpr std::array<float, 5> PARKED_RIGHT{150.0f, 400.0f, 650.0f, 900.0f, 1150.0f};
// Each stands 130 past one right-lane car and 120 before the next, as in 150, 280, 400.
constexpr std::array<float, 4> PARKED_LEFT{280.0f, 530.0f, 780.0f, 1030.0f};

const char* LaneName(DrivingLineType line) { return line == DrivingLineType::Left ? "Left" : "Right"; }

// Writes the player car's events and keeps the car row it drives with.
class DriveTestMonitor : public ComponentOf<DriveTestMonitor> {
public:
    Ref<CarPlayer> player;
    // Held here so that the row outlives BuildDriveTest, which passes SetInfo a plain pointer to
    // it.
    std::unique_ptr<CarInfo> ownInfo;  // when the garage has no car rows

    void OnStart() override {
        // Taking the car's own lane first keeps the starting lane from being logged as a change.
        if (player) m_lane = player->DrivingLine;
        StartRoutine(ReportEverySecond());
    }

    void OnUpdate() override {
        CarPlayer* p = player.Get();
        if (!p || p->DrivingLine == m_lane) return;
        EventLog::Write(EventLine("laneChange")
                            .Str("from", LaneName(m_lane))
                            .Str("to", LaneName(p->DrivingLine))
                            .Float("z", p->Position().z)
                            .Float("x", p->Position().x));
        m_lane = p->DrivingLine;
    }

private:
    Routine ReportEverySecond() {
        for (;;) {
            // The wait comes first, so the first line is written after a second, not at the start.
            co_await WaitForSeconds{1.0f};
            if (CarPlayer* p = player.Get()) {
                EventLog::Write(EventLine("car")
                                    .Float("z", Round(p->Position().z))
                                    .Float("x", Round(p->Position().x))
                                    .Float("speed", Round(p->Speed()))
                                    .Str("lane", LaneName(p->DrivingLine)));
            }
        }
    }
    // Keeps two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
    static double Round(float v) { return std::round(v * 100.0) / 100.0; }

    DrivingLineType m_lane = DrivingLineType::Right;
};

CarTplData FallbackRow() {
    CarTplData row;
    row.ID = 1;
    row.Name = "DriveTest";
    row.Basespeed = row.Topspeed = 55.0f;
    row.Basehandling = row.Tophandling = 1.0f;
    row.Performanceparams = {0.3f, 0.3f, 2500.0f, 2500.0f};
    return row;
}

void PlaceRoad() {
    GameObject::Create("Ground")->AddComponent<GroundPlane>();
    for (int i = 0; i < SEGMENTS; ++i) {
        GameObject* segment = ModelInstance::CreateFromContent("models/road_day.obj", "Road");
        // A model that fails to load leaves that stretch without a road picture; the ground plane
        // is separate and stays.
        if (segment) segment->GetTransform().SetPosition(Vec3(0, 0, SEGMENT_LENGTH * static_cast<float>(i) - 20.0f));
    }
}

void Park(Game& game, const GameObject& shape, float x, float z, DriveDirection dir) {
    GameObject* object = GameObject::Instantiate(shape);
    object->SetTag(GameConsts::TAG_NPC);
    auto* car = object->AddComponent<Car>();
    car->Init(&game, Vec3(x, 0.1f, z), dir);
    car->UpdateBrake(PARKED_BRAKE);
    game.AddCars({car});
}

void BuildDriveTest() {
    PlaceRoad();
    auto* game = GameObject::Create("Game")->AddComponent<Game>();
    GameObject* playerShape = CarTemplateLoader::Load("cars/car02.json");
    GameObject* parkedShape = CarTemplateLoader::Load("cars/van.json");
    if (!playerShape || !parkedShape) {
        Log::Error("DriveTest: the car templates are missing");
        // By now the road and the Game exist, so the scene stays loaded with no cars and no
        // monitor.
        return;
    }
    auto* monitor = GameObject::Create("DriveTestMonitor")->AddComponent<DriveTestMonitor>();
    CarInfo* info = CarsModel::Instance().SelectedCarInfo();
    // Without a selected car the scene still runs, on the fallback row combined with a
    // default-constructed saved record.
    if (!info) {
        monitor->ownInfo = std::make_unique<CarInfo>(FallbackRow());
        monitor->ownInfo->CopyFromDB(DBCarInfo{});
        info = monitor->ownInfo.get();
    }
    auto* player = GameObject::Instantiate(*playerShape)->AddComponent<CarPlayer>();
    player->SetInfo(info);
    player->Init(game, Vec3(5.0f, 0.2f, 0.0f), DriveDirection::Up);
    player->IsAiDriving = true;
    game->SetPlayer(player);
    // Assigned in the same build call that adds the monitor, because OnStart reads the lane from
    // it and starts with Right if it is empty.
    monitor->player = player;
    for (float z : PARKED_RIGHT) Park(*game, *parkedShape, GameConsts::ROAD_RIGHT_X, z, DriveDirection::Up);
    for (float z : PARKED_LEFT) Park(*game, *parkedShape, GameConsts::ROAD_LEFT_X, z, DriveDirection::Down);
}

}  // namespace

void RegisterDriveTestScene() { SceneManager::Register("DriveTest", BuildDriveTest); }
