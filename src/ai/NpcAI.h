#pragma once
// A traffic car's decisions, once per rendered frame: motor and brake torque
// so that the car cruises at the traffic speed and keeps its distance to the
// car ahead, a pull-over when the car ahead stands right in front, the way
// back to the lane when the car drifts off it, and, for oncoming traffic, the
// reaction to a player swerving into the oncoming lane. Steering is the
// traffic actions' (queued through the car).
//
// Update, in order:
//   1. nothing while the car pulls over (the pull-over action drives it)
//   2. defaults: target NPC_SPEED, torque 2000 + (1 - v / NPC_SPEED) x 2500, no brake
//   3. the first distance band that matches the car ahead (gap = its z minus
//      the own z, so an oncoming car's gap is negative and it always takes
//      the first band that applies): the too-close latch (left only above a
//      gap of 25), then below 10, below 20, below 30
//   4. unless now pulling over: horn, head lights and dodge (oncoming cars)
//   5. back to the lane when off it and not dodging
//   6. target capped at NPC_SPEED; brake; no torque above the target
// The distance bands are fixed; the car's KeepDistance is not consulted.
#include "ai/AIInterface.h"

class Car;
class CarNpc;

class NpcAI : public AIInterface {
public:
    static constexpr float BASE_TORQUE = 2000.0f;
    static constexpr float EXTRA_TORQUE = 2500.0f;  // added at standstill, none at NPC_SPEED
    static constexpr float TOO_CLOSE_RELEASE = 25.0f;
    static constexpr float TOO_CLOSE_BRAKE = 3000.0f;
    static constexpr float NEAR_GAP = 10.0f;
    static constexpr float NEAR_BRAKE = 10000.0f;
    static constexpr float MID_GAP = 20.0f;
    static constexpr float FAR_GAP = 30.0f;
    static constexpr float STOPPED_SPEED = 1.0f;    // a car ahead slower than this has stopped
    static constexpr float DODGE_DISTANCE = 20.0f;
    static constexpr float FLASH_DISTANCE = 100.0f;
    static constexpr float WHISTLE_DISTANCE = 50.0f;
    static constexpr float WHISTLE_MIN_X = 0.5f;
    static constexpr float OPPOSITE_RANGE = 150.0f;
    static constexpr float OPPOSITE_MAX_X = 1.0f;   // at least 1 out of the own lane's centre

    explicit NpcAI(CarNpc* car) : m_car(car) {}
    void Update() override;

    void WhistleAndFlashLightsAndDodge();
    // The first important car ahead of this (oncoming) car within
    // OPPOSITE_RANGE that has moved out towards the oncoming lane.
    Car* DiscoverNearestOppositeCar() const;
    // Not used by the game: an oncoming car with the player close ahead on the right half.
    bool CheckNeedDodge() const;
    bool IsTooClose() const { return m_isTooClose; }

private:
    // What one frame decides: target speed, motor torque, brake torque.
    struct Drive {
        float target;
        float motor;
        float brake;
    };

    void KeepDistance(Drive& d, float v);
    void Apply(Drive d, float v);

    CarNpc* m_car;
    bool m_isTooClose = false;
};
