#pragma once
// The controller of one race. At creation it reads the level row, creates
// the player car, lays the road, adds the police car on chase levels and sets
// up the traffic; each frame it turns the pointer into lane changes and pays
// close passes, and after the cars' own frame runs the traffic spawner; each
// physics step it keeps the roster sorted. It scores overtakes and streaks,
// and announces the end of the race ("gameOver"). The start scene's
// background race (IsLoginScene) has no outcome: its player car drives itself
// and never dies.
//
// The roster (AllCars) holds every car of the race sorted by z, with each
// car's ZIndex equal to its place; cars find the cars ahead of them by
// walking it upward from their own index. It holds plain pointers to live
// cars only: a car leaves through DestroyNpcCar, or by itself when its object
// is destroyed another way.
//
// A controller created without car templates sets up no race: it is only the
// roster, for test and demo scenes that place their own cars and may call
// BuildRoad and StartTraffic themselves.
//
// The race's parts (cars, AIs, road, spawner, camera, gems) see it through
// RaceView; this header is for the scene, the session and the HUD.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/LevelTpl.h"
#include "race/RacePay.h"
#include "race/RaceResult.h"
#include "race/RaceView.h"
#include "vehicles/CarEvent.h"
#include "vehicles/DriveDirection.h"

class Car;
class CarCop;
class CarNpcSpawner;
class CarPlayer;
class Road;

class Game : public engine::ComponentOf<Game, RaceView> {
public:
    static constexpr float MAX_CLOSE_OVERTAKE_DIS = 45.0f;
    static constexpr float BREAKING_TIME = 1.0f;          // no scoring after hitting an oncoming car
    static constexpr float CLOSE_PASS_WINDOW = 2.0f;      // release within this after an overtake
    static constexpr float DETAIL_INTERVAL = 0.2f;
    static constexpr int OVERTAKE_PAY = 5;  // an overtake's pay before its streak adds to it

    // The race's set-up and events (OnGemCollect, OnOvertake, OnRevive,
    // IsLoginScene, CarPrefabs, gameSetting) come first, from RaceView.

    Game();
    Game(const Game& other);
    ~Game() override;

    // The race controller of the scene being raced (GameManager's slot), or null.
    static Game* Current();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // --- roster ---------------------------------------------------------------
    const std::vector<Car*>& AllCars() const override { return m_allCars; }
    CarPlayer* Player() const override { return m_player; }
    const std::vector<Car*>& GetImportantCars() const override { return m_importantCars; }
    CarCop* Cop() const override { return m_carCop; }
    Road* GetRoad() const override { return m_road.Get(); }
    CarNpcSpawner* Spawner() const override { return m_carNpcSpawner.get(); }
    // The spawner's traffic driving `direction` (empty without a spawner).
    const std::vector<Car*>& GetNpcCarsByDirection(DriveDirection direction) const;
    // Finds the scene's road, builds it and takes its length as the race's end.
    void BuildRoad();
    // Creates the spawner and adds its first traffic; a restart first takes the earlier traffic out.
    void StartTraffic();
    // Takes the spawner's traffic out of the race and drops the spawner.
    void EndTraffic();
    // The player car joins the roster and the important cars.
    void SetPlayer(CarPlayer* player);
    // Cars that join the race (the spawner's new traffic, the police car).
    void AddCars(const std::vector<Car*>& cars);
    void OnCarNpcSpawned(const std::vector<Car*>& cars, DriveDirection driveDirection);
    // Removes a traffic car from the race and destroys its object.
    void DestroyNpcCar(Car* npc) override;
    // Called by a car whose object is being destroyed: it leaves the lists.
    void OnCarDestroyed(Car* car) override;
    // Ascending z. The comparison never answers equal, so cars at the same z may end in either order.
    void SortCars();
    void UpdateCarsZIndex();

    // z of the road's end; the player car succeeds once it is past it.
    float EndPositionZ() const override { return m_endPositionZ; }
    void SetEndPositionZ(float z) { m_endPositionZ = z; }

    // --- the race -------------------------------------------------------------
    const LevelTplData& LevelTpl() const override { return m_levelTpl; }
    void SetLevelTpl(const LevelTplData& row) { m_levelTpl = row; }
    const LevelKind& Kind() const override;
    bool IsGameOver() const override;
    bool Paused() const override { return m_paused; }
    int DiamondGot() const override { return m_diamondGot; }
    int ContinuousOvertake() const override { return m_continuousOvertake; }
    RaceResult* Result() override { return m_result ? &*m_result : nullptr; }
    RaceSummary Summary() const override;
    const RacePay& Pay() const { return m_pay; }
    // The cards the won race pays (0 before the finish).
    int CardGot() const { return m_result ? m_result->Cards() : 0; }
    int ReviveTime() const { return m_reviveTime; }

    void DriveToLeft();
    void DriveToRight();
    void Pause() override;
    void Resume() override;
    void CollectOneGem() override;
    void Revive() override;
    bool CheckExistRightCar(float z) const;

    // Event handlers (public so tests can drive the rules without physics).
    void OnOvertakeHandler();
    void OnImpactOppositeCarHandler();
    void CheckIsCloseOvertake();
    void OnSuccess();
    void OnFailed();

private:
    void CreatePlayerCar();
    void StartClockOnStartOff();
    void CreateCopCar();
    void SubscribePlayerEvents();
    void PayCloseOvertake();
    void AddCloseOvertakeReward(int diamond);
    void RaiseOvertake(OvertakeResult result, int value);
    void Remove(Car* car);
    engine::Routine OvertakeCountDown();
    engine::Routine BreakingCountDown();
    engine::Routine UpdateCarsDetailLevel();

    CarPlayer* m_player = nullptr;
    std::vector<Car*> m_importantCars;
    std::vector<Car*> m_allCars;
    int m_reviveTime = 0;
    bool m_paused = false;
    bool m_swungOut = false;  // the last touch sent the car to the oncoming lane
    float m_scrappedZ = 0.0f;
    int m_diamondGot = 0;
    std::optional<RaceResult> m_result;  // from the finish of a won race
    RaceSummary m_summary;               // the counts; time and health are read when asked
    RacePay m_pay;
    std::optional<float> m_startTime;  // when the player car set off
    LevelTplData m_levelTpl;
    CarCop* m_carCop = nullptr;
    int m_continuousOvertake = 0;
    engine::RoutineHandle m_overtakeCoroutine;
    engine::RoutineHandle m_breakingCoroutine;
    bool m_isBreakingOvertake = false;
    float m_overtakePastTime = 0.0f;
    engine::Ref<Car> m_nearstOppositeCar;
    float m_cacheOppositeDis = 0.0f;
    bool m_checkingIsCloseOvertake = false;
    float m_endPositionZ = std::numeric_limits<float>::infinity();
    std::vector<CarEvent::Connection> m_playerConnections;
    engine::Ref<Road> m_road;
    std::unique_ptr<CarNpcSpawner> m_carNpcSpawner;
};
