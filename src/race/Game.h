#pragma once
// The controller of one race: for now the parts the cars rely on. It keeps
// the roster of every car in the race sorted by z (each physics step, and
// after every change of the list) with each car's ZIndex equal to its place
// in it, so that a car finds the cars ahead of it by walking the list upward
// from its own index. It also holds the race's shared effect templates and
// the road's end.
//
// The roster holds plain pointers to live cars only: a car leaves it through
// DestroyNpcCar, or by itself when its object is destroyed another way.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkidMarks.h"

class Car;
class CarPlayer;

// Shared templates of the race scene that the cars use.
struct GameSetting {
    engine::Ref<engine::GameObject> contactSparkle;  // spark effect at car contacts
    engine::Ref<engine::GameObject> smokeEff;        // smoke of a damaged car
    engine::Ref<engine::SkidMarks> SkidmarksController;  // the skid-mark renderer shared by all cars
};

class Game : public engine::ComponentOf<Game> {
public:
    bool IsLoginScene = false;  // the start scene's background race
    GameSetting gameSetting;

    const std::vector<Car*>& AllCars() const { return m_allCars; }
    CarPlayer* Player() const { return m_player; }
    const std::vector<Car*>& GetImportantCars() const { return m_importantCars; }

    // The player car joins the roster and the important cars.
    void SetPlayer(CarPlayer* player);
    // Cars that join the race (the spawner's new traffic, the police car).
    void AddCars(const std::vector<Car*>& cars);
    // Removes a traffic car from the race and destroys its object.
    void DestroyNpcCar(Car* npc);
    // Called by a car whose object is being destroyed: it leaves the lists.
    void OnCarDestroyed(Car* car);

    // Ascending z. The comparison never answers equal, so cars at the same z may end in either order.
    void SortCars();
    void UpdateCarsZIndex();

    // z of the road's end; the player car succeeds once it is past it.
    float EndPositionZ() const { return m_endPositionZ; }
    void SetEndPositionZ(float z) { m_endPositionZ = z; }

    // Each physics step, before the cars' own steps: the roster is re-sorted.
    void OnPhysicsStep() override;

private:
    void Remove(Car* car);

    CarPlayer* m_player = nullptr;
    std::vector<Car*> m_importantCars;
    std::vector<Car*> m_allCars;
    float m_endPositionZ = std::numeric_limits<float>::infinity();
};
