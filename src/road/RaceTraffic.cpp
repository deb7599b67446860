/*
 * Builds the race's road and runs its traffic by forwarding to a Road found in the scene and to a
 * CarNpcSpawner it owns. BuildRoad passes the finished road's length to the game as the finish,
 * and StartTraffic replaces the spawner, which then receives the per-frame step and the removals.
 * While there is no spawner, those calls do nothing and the car lists are empty.
 */
#include "road/RaceTraffic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/LevelType.h"
#include "race/Game.h"
#include "road/CarNpcSpawner.h"
#include "road/Road.h"
#include "vehicles/Car.h"

RaceTraffic::RaceTraffic() = default;

// A copy keeps the settings; the road and the spawner belong to one race.
RaceTraffic::RaceTraffic(const RaceTraffic& other)
    : ComponentOf(other), levelTpl(other.levelTpl), CarPrefabs(other.CarPrefabs), GemPrefab(other.GemPrefab) {}

RaceTraffic::~RaceTraffic() = default;

RaceTraffic* RaceTraffic::Of(const Game* game) { return game ? game->GetComponent<RaceTraffic>() : nullptr; }

Game* RaceTraffic::GetGame() const { return GetComponent<Game>(); }

bool RaceTraffic::IsLoginScene() const {
    const Game* game = GetGame();
    return game && game->IsLoginScene;
}

bool RaceTraffic::IsBonusLevel() const { return levelTpl.Type == static_cast<int>(LevelType::Bonus) && !IsLoginScene(); }

const std::vector<Car*>& RaceTraffic::GetNpcCarsByDirection(DriveDirection direction) const {
    static const std::vector<Car*> none;
    if (!m_carNpcSpawner) return none;
    return direction == DriveDirection::Down ? m_carNpcSpawner->DownCars() : m_carNpcSpawner->UpCars();
}

void RaceTraffic::BuildRoad() {
    m_road = engine::GameObject::FindObjectOfType<Road>();
    if (!m_road) {
        engine::Log::Error("RaceTraffic: the race scene has no road");
        return;
    }
    Game* game = GetGame();
    m_road->BuildRoad(game);
    // Length is the z of the end position that the road takes from its EndPoint while building, so
    // it is read only after BuildRoad; on a new road it is still 0.
    if (game) game->SetEndPositionZ(m_road->Length());
}

void RaceTraffic::StartTraffic() {
    Game* game = GetGame();
    if (!game) {
        engine::Log::Error("RaceTraffic: not on the race controller's object; no traffic");
        return;
    }
    EndTraffic();
    m_carNpcSpawner = std::make_unique<CarNpcSpawner>(game, [game](const std::vector<Car*>& cars, DriveDirection direction) {
        game->OnCarNpcSpawned(cars, direction);
    });
    m_carNpcSpawner->Init();
    // The callback stays silent during Init, so without these two calls the first cars would be
    // missing from the race.
    game->AddCars(m_carNpcSpawner->UpCars());
    game->AddCars(m_carNpcSpawner->DownCars());
}

// The traffic of an earlier start leaves the race before a new one begins.
void RaceTraffic::EndTraffic() {
    if (!m_carNpcSpawner) return;
    for (DriveDirection dir : {DriveDirection::Up, DriveDirection::Down}) {
        // A copy, because a car that leaves through ForgetNpcCar while being destroyed may change
        // the spawner's own list under the loop.
        const std::vector<Car*> cars = GetNpcCarsByDirection(dir);
        for (Car* car : cars) car->Destroy();
    }
    m_carNpcSpawner.reset();
}

void RaceTraffic::ForgetNpcCar(Car* npc) {
    if (m_carNpcSpawner) m_carNpcSpawner->DestroyNpcCar(npc);
}

void RaceTraffic::OnUpdate() {
    if (m_carNpcSpawner) m_carNpcSpawner->Update();
}

void RaceTraffic::OnDestroy() { m_carNpcSpawner.reset(); }
