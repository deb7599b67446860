#pragma once
// The race as its parts see it: what the cars, their AIs, the road, the
// traffic spawner, the camera and the gems read of the race controller and
// the few calls they make into it. `Game` is the one implementation; only
// the race scene, the session and the race's HUD and panels need the whole
// controller (race/Game.h).
//
// It also holds the race's set-up (filled by the scene's builder before the
// controller is created) and its events, the first fields of the controller.
//
// Reached as `m_game` by a car (given to Car::Init), the road (BuildRoad) and
// the spawner (its constructor), and through GameManager::GetGame by the
// camera and the gems. All of it is valid from the controller's creation
// until its object is destroyed; holders keep an engine::Ref, which reads as
// empty afterwards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Signal.h"
#include "progression/LevelKind.h"
#include "progression/RaceSummary.h"
#include "race/GameSetting.h"
#include "race/OvertakeResult.h"

class Car;
class CarCop;
class CarNpcSpawner;
class CarPlayer;
class RaceResult;
class Road;
struct LevelTplData;

class RaceView : public engine::Component {
public:
    static inline float TIME_CONTINUOUS_OVERTAKE = 3.0f;  // streak time, seconds

    Signal<> OnGemCollect;                   // the race's diamonds grew by an overtake or a gem
    Signal<OvertakeResult, int> OnOvertake;  // result and value: overtakes, streak time-outs and breaks
    Signal<> OnRevive;                       // the player car was put back on the road
    Signal<bool> OnRaceOver;                 // the race was won (true) or the car scrapped (false)

    bool IsLoginScene = false;  // the start scene's background race
    std::vector<engine::Ref<engine::GameObject>> CarPrefabs;  // player car templates by car id - 1
    GameSetting gameSetting;

    RaceView() = default;
    // A copy keeps the set-up; listeners stay with the original.
    RaceView(const RaceView& other)
        : engine::Component(other), IsLoginScene(other.IsLoginScene), CarPrefabs(other.CarPrefabs), gameSetting(other.gameSetting) {}

    // --- roster: every car of the race sorted by z, its index in AllCars is its ZIndex
    virtual const std::vector<Car*>& AllCars() const = 0;
    virtual CarPlayer* Player() const = 0;
    // The cars traffic watches for (the player car).
    virtual const std::vector<Car*>& GetImportantCars() const = 0;
    // The police car; null but on chase levels.
    virtual CarCop* Cop() const = 0;
    virtual Road* GetRoad() const = 0;
    // Null on bonus levels and before the traffic starts.
    virtual CarNpcSpawner* Spawner() const = 0;

    // --- the level ---------------------------------------------------------------
    virtual const LevelTplData& LevelTpl() const = 0;
    // What kind of race this is: its rules, rewards and presentation.
    virtual const LevelKind& Kind() const = 0;
    // The player car reached the end or was scrapped.
    virtual bool IsGameOver() const = 0;
    // z of the road's end; the player car succeeds once it is past it.
    virtual float EndPositionZ() const = 0;

    // --- the HUD and its panels ----------------------------------------------------
    virtual bool Paused() const = 0;
    // Stops the race's time (the pause panel's time runs on) and starts it again.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // The race's diamonds so far and the overtake streak.
    virtual int DiamondGot() const = 0;
    virtual int ContinuousOvertake() const = 0;
    // The race so far, as its objectives read it (complete at the finish).
    virtual RaceSummary Summary() const = 0;
    // What the won race pays, from the finish on; null before and after a wreck.
    virtual RaceResult* Result() = 0;
    // Puts a scrapped player car back on the road, a little behind where it stopped.
    virtual void Revive() = 0;

    // --- calls from the race's parts -----------------------------------------------
    // A gem was picked up: it pays its diamonds.
    virtual void CollectOneGem() = 0;
    // Removes a traffic car from the race and destroys its object.
    virtual void DestroyNpcCar(Car* npc) = 0;
    // Called by a car whose object is being destroyed: it leaves the lists.
    virtual void OnCarDestroyed(Car* car) = 0;
};
