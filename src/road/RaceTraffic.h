#pragma once
// The race controller's share of the road and the traffic, kept on the race
// controller's object beside Game until Game takes it over: the level row
// being raced, the race's car templates and gem template, the road, and the
// traffic spawner with its per-frame step. The road, the spawner and the
// traffic car reach all of it through Of(game).
//
//   BuildRoad     creation: finds the scene's road, builds it (after the
//                 player car has been placed) and gives the race its end
//   StartTraffic  creation: creates the spawner, runs its Init and adds its
//                 initial traffic to the race's roster (a second start first
//                 takes the earlier start's traffic out of the race)
//   OnUpdate      each frame: the spawner's step (this component is added
//                 after Game, so it runs after the race's own step)
//   ForgetNpcCar  a traffic car leaving the race: the spawner forgets it
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/LevelTpl.h"
#include "vehicles/DriveDirection.h"

class Car;
class CarNpcSpawner;
class Game;
class Road;

class RaceTraffic : public engine::ComponentOf<RaceTraffic> {
public:
    LevelTplData levelTpl;                                   // the level row being raced
    std::vector<engine::Ref<engine::GameObject>> CarPrefabs;  // the race's car templates (at least 15)
    engine::Ref<engine::GameObject> GemPrefab;                // gem template of bonus levels

    RaceTraffic();
    RaceTraffic(const RaceTraffic& other);
    ~RaceTraffic() override;

    // The one on the race controller's object, or null.
    static RaceTraffic* Of(const Game* game);

    bool IsLoginScene() const;
    // A bonus level, outside the start scene.
    bool IsBonusLevel() const;
    Game* GetGame() const;
    Road* GetRoad() const { return m_road.Get(); }
    CarNpcSpawner* Spawner() const { return m_carNpcSpawner.get(); }
    // The spawner's traffic driving `direction` (empty without a spawner).
    const std::vector<Car*>& GetNpcCarsByDirection(DriveDirection direction) const;

    void BuildRoad();
    void StartTraffic();
    void ForgetNpcCar(Car* npc);

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void EndTraffic();

    engine::Ref<Road> m_road;
    std::unique_ptr<CarNpcSpawner> m_carNpcSpawner;
};
