#include "road/CarNpcSpawner.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/GameConsts.h"
#include "progression/LevelTpl.h"
#include "race/RaceView.h"
#include "road/ArrayExtand.h"
#include "road/Road.h"
#include "vehicles/CarNpc.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;

namespace {

// A group of a difficulty's design: that many writes (count drawn from
// [countMin, countMax)) of `gap` at drawn indexes.
struct DesignGroup {
    int countMin;
    int countMax;
    float gap;
};

struct DesignRow {
    int groupCount;
    DesignGroup groups[5];
};

// By difficulty 1 to 5; the default gap is 6 - difficulty.
constexpr DesignRow DESIGNS[5] = {
    {4, {{6, 15, 1}, {6, 12, 2}, {6, 12, 3}, {3, 6, 10}}},
    {4, {{6, 15, 1}, {6, 12, 2}, {10, 20, 3}, {3, 6, 10}}},
    {5, {{10, 20, 1}, {10, 20, 2}, {8, 16, 5}, {5, 8, 10}, {1, 3, 20}}},
    {5, {{20, 30, 1}, {20, 30, 2}, {10, 20, 5}, {5, 10, 10}, {2, 4, 20}}},
    {5, {{20, 30, 1}, {20, 30, 2}, {6, 15, 5}, {5, 10, 10}, {2, 4, 20}}},
};
constexpr int MIN_DIFFICULTY = 1;
constexpr int MAX_DIFFICULTY = 5;
constexpr float DEFAULT_GAP_BASE = 6.0f;
constexpr float FIRST_UP_GAP_MIN = 2.0f;
constexpr float FIRST_UP_GAP_MAX = 5.0f;
constexpr float FIRST_DOWN_GAP_MIN = 2.0f;
constexpr float FIRST_DOWN_GAP_MAX = 6.0f;
constexpr float FAR_FIRST_DOWN_CHANCE = 0.8f;
constexpr int FAR_FIRST_DOWN_FACTOR_MIN = 3;
constexpr int FAR_FIRST_DOWN_FACTOR_MAX = 7;  // included
constexpr float SPAWN_Y = 0.1f;

}  // namespace

CarNpcSpawner::CarNpcSpawner(RaceView* game, SpawnDelegate::Handler onSpawnNpcCallback)
    : onSpawnNpc(std::move(onSpawnNpcCallback)), m_game(game) {}

// ---- set-up ----------------------------------------------------------------

void CarNpcSpawner::Init() {
    if (!TrafficAllowed()) return;
    InitTraffic();
    if (const RaceView* game = m_game.Get()) {
        // A template that failed to load is left out rather than drawn.
        std::vector<engine::Ref<engine::GameObject>> prefabs = game->CarPrefabs;
        std::erase_if(prefabs, [](const engine::Ref<engine::GameObject>& t) { return !t; });
        m_chosenCars = ArrayExtand::GetRandomChilds(prefabs, CHOSEN_CAR_COUNT);
    }
    if (m_chosenCars.size() < static_cast<std::size_t>(CHOSEN_CAR_COUNT)) {
        engine::Log::Warning(engine::Str("CarNpcSpawner: the race has ", m_chosenCars.size(), " car templates; traffic expects ",
                                         CHOSEN_CAR_COUNT));
    }
    m_upLineDesignZ = PlanPositions(m_upLineDesign);
    m_downLineDesignZ = PlanPositions(m_downLineDesign);
    ReserveTraffic();
    AddUpCar();
    AddDownCar();
}

void CarNpcSpawner::InitTraffic() {
    const RaceView* game = m_game.Get();
    const bool login = game ? game->IsLoginScene : false;
    m_difficulty = login ? LOGIN_DIFFICULTY : (game ? game->LevelTpl().Difficulty : 0);
    float defaultGap = DEFAULT_GAP_BASE - static_cast<float>(m_difficulty);
    if (defaultGap < 1.0f) {
        // A gap of 0 or less would stack cars on one spot without end.
        engine::Log::Warning(engine::Str("CarNpcSpawner: difficulty ", m_difficulty, " is out of range; traffic as dense as difficulty ",
                                         MAX_DIFFICULTY));
        defaultGap = 1.0f;
    }
    m_upLineDesign.fill(defaultGap);
    m_downLineDesign.fill(defaultGap);
    const float r1 = engine::Random::Range(FIRST_UP_GAP_MIN, FIRST_UP_GAP_MAX);
    float r2 = engine::Random::Range(FIRST_DOWN_GAP_MIN, FIRST_DOWN_GAP_MAX);
    if (m_difficulty >= MIN_DIFFICULTY && m_difficulty <= MAX_DIFFICULTY) {
        if (engine::Random::Range(0.0f, 1.0f) <= FAR_FIRST_DOWN_CHANCE) {
            r2 *= static_cast<float>(engine::Random::Range(FAR_FIRST_DOWN_FACTOR_MIN, FAR_FIRST_DOWN_FACTOR_MAX + 1));
        }
        // Later writes overwrite earlier ones; index 0 is never drawn.
        const DesignRow& row = DESIGNS[m_difficulty - MIN_DIFFICULTY];
        for (int g = 0; g < row.groupCount; ++g) {
            const DesignGroup& group = row.groups[g];
            const int count = engine::Random::Range(group.countMin, group.countMax);
            for (int k = 0; k < count; ++k) {
                m_upLineDesign[static_cast<std::size_t>(engine::Random::Range(1, DESIGN_LENGTH))] = group.gap;
                m_downLineDesign[static_cast<std::size_t>(engine::Random::Range(1, DESIGN_LENGTH))] = group.gap;
            }
        }
    }
    m_upLineDesign[0] = r1;
    m_downLineDesign[0] = r2;
}

// The race's cars come and go by the dozen: room for as many as it will
// hold at once is made now, shared out over the models, so that spawning
// them mid-race asks the heap for nothing. The room is kept from race to
// race: the next race tops it up only where it needs more.
void CarNpcSpawner::ReserveTraffic() const {
    if (m_chosenCars.empty()) return;
    const std::size_t models = m_chosenCars.size();
    const std::size_t perModel = (DensestTraffic() + models - 1) / models;
    engine::BlockPool::Demand demand;
    for (const engine::Ref<engine::GameObject>& model : m_chosenCars) {
        if (model) engine::GameObject::AddCloneDemand(*model, perModel, demand);
    }
    static const std::size_t driverBlock = engine::BlockPool::SharedBlockSize<CarNpc>();
    demand.Add(driverBlock, perModel * models);
    engine::BlockPool::EnsureFree(demand, engine::BlockPool::SCENE);
}

// Cars of a direction all drive at NPC_SPEED, so they keep their planned
// spacing while in sight: per direction, the most planned cars within one
// stretch of the road the player sees (INSIGHT_DIS ahead, DESTROY_BEHIND
// behind), or those past the design's end at OUT_BOUNDARY apart. A level-30
// race plans 22 + 22 and holds at most 37 at once.
std::size_t CarNpcSpawner::DensestTraffic() const {
    constexpr float SIGHT = INSIGHT_DIS + CarNpc::DESTROY_BEHIND;
    const auto densest = [](const std::vector<float>& z) {
        std::size_t most = static_cast<std::size_t>(SIGHT / (DESIGN_UNIT * OUT_BOUNDARY)) + 1;
        std::size_t first = 0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            while (z[i] - z[first] > SIGHT) ++first;
            most = std::max(most, i - first + 1);
        }
        return most;
    };
    return densest(m_upLineDesignZ) + densest(m_downLineDesignZ);
}

// z[i] = z[i - 1] + gap[i] x DESIGN_UNIT, from z[-1] = 0.
std::vector<float> CarNpcSpawner::PlanPositions(const LineDesign& design) {
    std::vector<float> z(design.size());
    float previous = 0.0f;
    for (std::size_t i = 0; i < design.size(); ++i) z[i] = previous = previous + design[i] * DESIGN_UNIT;
    return z;
}

// ---- per frame -------------------------------------------------------------

void CarNpcSpawner::Update() {
    if (!TrafficAllowed()) return;
    const RaceView* game = m_game.Get();
    const CarPlayer* player = game ? game->Player() : nullptr;
    if (player && player->Reached()) return;
    m_time += engine::Time::DeltaTime();
    if (std::vector<Car*> up = AddUpCar(); !up.empty()) onSpawnNpc(up, DriveDirection::Up);
    if (std::vector<Car*> down = AddDownCar(); !down.empty()) onSpawnNpc(down, DriveDirection::Down);
}

std::vector<Car*> CarNpcSpawner::AddUpCar() { return AddCars(LineOf(DriveDirection::Up)); }

std::vector<Car*> CarNpcSpawner::AddDownCar() { return AddCars(LineOf(DriveDirection::Down)); }

CarNpcSpawner::Line CarNpcSpawner::LineOf(DriveDirection dir) {
    if (dir == DriveDirection::Down) return {m_downLineDesign, m_downLineDesignZ, m_indexDown, m_downNpcCars, dir};
    return {m_upLineDesign, m_upLineDesignZ, m_indexUp, m_upNpcCars, dir};
}

// Creates cars while the next one's z lies on the road (above 0), in sight
// and on its lane; stops at the first that does not, until a later frame.
// A car past the lane's end would find no waypoints and go at once, and the
// next frame would create it again.
std::vector<Car*> CarNpcSpawner::AddCars(const Line& line) {
    std::vector<Car*> created;
    if (line.designZ.empty()) return created;  // before Init
    const float sight = PlayerZ() + INSIGHT_DIS;
    while (true) {
        float z = 0.0f;
        float gap = 0.0f;
        NextCar(line, z, gap);
        if (!(z > 0.0f && z < sight && OnLane(line.direction, z))) break;
        Car* car = CreateCar(line.direction, z, gap);
        if (!car) break;
        created.push_back(car);
        line.cars.push_back(car);
        ++line.index;
    }
    return created;
}

void CarNpcSpawner::NextCar(const Line& line, float& z, float& gap) const {
    const int length = static_cast<int>(line.design.size());
    const int i = line.index;
    const bool inDesign = i < length;
    gap = inDesign ? line.design[static_cast<std::size_t>(i)] * DESIGN_UNIT : DESIGN_UNIT * OUT_BOUNDARY;
    if (!line.cars.empty()) {
        z = gap + line.cars.back()->GetTransform().Position().z;
        return;
    }
    // Planned oncoming cars have been driving towards the player since time 0.
    const float drive = (line.direction == DriveDirection::Down ? -1.0f : 1.0f) * m_time * NPC_SPEED;
    if (inDesign) {
        z = line.designZ[static_cast<std::size_t>(i)] + drive;
    } else {
        z = line.designZ.back() + DESIGN_UNIT * static_cast<float>(i - length + 1) * OUT_BOUNDARY + drive;
    }
}

Car* CarNpcSpawner::CreateCar(DriveDirection dir, float z, float dis) {
    if (m_chosenCars.empty()) return nullptr;
    const engine::GameObject* prefab = m_chosenCars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_chosenCars.size())))].Get();
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::GameObject::Instantiate(*prefab);
    auto* car = object->AddComponent<CarNpc>();
    car->KeepDistance = dis;
    car->SetInfo(nullptr);
    const float x = dir == DriveDirection::Down ? GameConsts::ROAD_LEFT_X : GameConsts::ROAD_RIGHT_X;
    car->Init(m_game.Get(), Vec3(x, SPAWN_Y, z), dir);
    return car;
}

void CarNpcSpawner::DestroyNpcCar(Car* npc) {
    std::erase(m_downNpcCars, npc);
    std::erase(m_upNpcCars, npc);
}

// ---- the race --------------------------------------------------------------

bool CarNpcSpawner::TrafficAllowed() const {
    const RaceView* game = m_game.Get();
    return !game || game->Kind().traffic;
}

bool CarNpcSpawner::OnLane(DriveDirection dir, float z) const {
    const RaceView* game = m_game.Get();
    const Road* road = game ? game->GetRoad() : nullptr;
    return road && road->LaneRunsThrough(dir, z);
}

float CarNpcSpawner::PlayerZ() const {
    const RaceView* game = m_game.Get();
    const CarPlayer* player = game ? game->Player() : nullptr;
    return player ? player->GetTransform().Position().z : 0.0f;
}
