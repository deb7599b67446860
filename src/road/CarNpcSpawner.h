#pragma once
// Creates the race's traffic. At Init it draws a line design per direction
// from the level's difficulty (a list of gaps between consecutive cars, in
// design units of DESIGN_UNIT) and plans every designed car's z at time 0;
// then, at Init and once per frame, it tops both directions up to INSIGHT_DIS
// ahead of the player: up traffic (own lane, x = 2) drives away from the
// player, down traffic (oncoming lane, x = -2) towards it. A car destroys
// itself when it falls behind, and the race then tells the spawner to forget
// it (DestroyNpcCar).
//
// The next car of a direction goes one gap beyond the newest live car of
// that direction; with none alive, at its planned z shifted by the time
// elapsed, as if the pattern had been driving at NPC_SPEED since time 0.
// Past the end of a design every gap is OUT_BOUNDARY units. A car goes only
// where its lane runs: near the road's end the lane's end bounds the sight
// distance. Bonus levels (outside the start scene) have no traffic.
//
// The cars' memory (objects, components, their lists) is made as the race
// loads, for the densest traffic the plan holds, by model (ReserveTraffic):
// the cars are made and destroyed as before, so a race runs the same, but
// spawning and despawning them reuse that memory.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "road/SpawnDelegate.h"
#include "vehicles/DriveDirection.h"

class Car;
class RaceView;
namespace engine {
class GameObject;
}

class CarNpcSpawner {
public:
    static constexpr float NPC_SPEED = 15.0f;     // traffic cruising speed
    static constexpr float INSIGHT_DIS = 600.0f;  // cars are created up to this far ahead of the player
    static constexpr float DESIGN_UNIT = 30.0f;   // world units per design gap unit
    static constexpr int OUT_BOUNDARY = 3;        // gap in design units past the end of a design
    static constexpr int DESIGN_LENGTH = 200;
    static constexpr int CHOSEN_CAR_COUNT = 15;
    static constexpr int LOGIN_DIFFICULTY = 2;

    using LineDesign = std::array<float, DESIGN_LENGTH>;

    SpawnDelegate onSpawnNpc;

    CarNpcSpawner(RaceView* game, SpawnDelegate::Handler onSpawnNpcCallback);

    // Once, right after construction: the designs, the race's car models and
    // the first traffic (reported through UpCars/DownCars, not the callback).
    void Init();
    void InitTraffic();
    // Once per rendered frame.
    void Update();
    // Create the cars now in sight in one direction; empty when none.
    std::vector<Car*> AddUpCar();
    std::vector<Car*> AddDownCar();
    // A car from a drawn template at its lane's x and `z`; null without templates.
    Car* CreateCar(DriveDirection dir, float z, float dis);
    void DestroyNpcCar(Car* npc);

    const std::vector<Car*>& UpCars() const { return m_upNpcCars; }
    const std::vector<Car*>& DownCars() const { return m_downNpcCars; }

    // Read access for checks.
    const LineDesign& UpLineDesign() const { return m_upLineDesign; }
    const LineDesign& DownLineDesign() const { return m_downLineDesign; }
    const std::vector<float>& UpLineDesignZ() const { return m_upLineDesignZ; }
    const std::vector<float>& DownLineDesignZ() const { return m_downLineDesignZ; }
    int IndexUp() const { return m_indexUp; }
    int IndexDown() const { return m_indexDown; }
    int Difficulty() const { return m_difficulty; }
    float ElapsedTime() const { return m_time; }
    // The most traffic cars the plan puts in the player's sight at once.
    std::size_t DensestTraffic() const;
    const std::vector<engine::Ref<engine::GameObject>>& ChosenCars() const { return m_chosenCars; }

private:
    // One direction's design, plan, next index and live cars.
    struct Line {
        const LineDesign& design;
        const std::vector<float>& designZ;
        int& index;
        std::vector<Car*>& cars;
        DriveDirection direction;
    };

    Line LineOf(DriveDirection dir);
    std::vector<Car*> AddCars(const Line& line);
    // Where the next car of `line` goes and the gap it keeps.
    void NextCar(const Line& line, float& z, float& gap) const;
    bool TrafficAllowed() const;
    // Memory for the densest traffic, made as the race loads.
    void ReserveTraffic() const;
    // Whether the road's lane for `dir` runs through z (none without a road).
    bool OnLane(DriveDirection dir, float z) const;
    float PlayerZ() const;
    static std::vector<float> PlanPositions(const LineDesign& design);

    engine::Ref<RaceView> m_game;
    float m_time = 0.0f;
    LineDesign m_upLineDesign{};
    LineDesign m_downLineDesign{};
    std::vector<float> m_upLineDesignZ;
    std::vector<float> m_downLineDesignZ;
    int m_indexUp = 0;
    int m_indexDown = 0;
    int m_difficulty = 0;
    std::vector<Car*> m_upNpcCars;
    std::vector<Car*> m_downNpcCars;
    std::vector<engine::Ref<engine::GameObject>> m_chosenCars;
};
