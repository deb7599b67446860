#pragma once
// The player car's autopilot, once per frame. The player never touches a
// pedal: this keeps the car's speed and its distance to the car ahead in the
// own lane, and while IsAiDriving it also chooses the lane.
//
// Update, in order:
//   1. inert once the finish was handled, before the start, while scrapped
//   2. past the road's end: brake hard, add drag, cut the engine, done
//   3. defaults: target MaxSpeed, full torque, no brake
//   4. lane choice (autopilot only), at most every 21 frames
//   5. straighten up when off track while plainly driving
//   6-8. speed keeping by distance band to the car ahead (own lane only),
//      with a braking latch that holds a brake once applied
//   9. low speed: at least 1000 torque, no brake; else the brake x 10000
//   10-13. apply brake, cap at the target speed, ease the torque in, apply
//   14. push forward when stuck against other cars at low speed
#include "ai/AIInterface.h"

class Car;
class CarPlayer;

class PlayerAI : public AIInterface {
public:
    static constexpr float FINISH_BRAKE = 1000000.0f;
    static constexpr float FINISH_DRAG = 2.0f;
    static constexpr int LANE_CHOICE_FRAMES = 20;
    static constexpr float CRUISE_SPEED = 60.0f;
    static constexpr float LOW_SPEED = 10.0f;
    static constexpr float LOW_SPEED_TORQUE = 1000.0f;
    static constexpr float BRAKE_SCALE = 10000.0f;
    static constexpr float TORQUE_EASE = 0.03f;
    static constexpr float ESCAPE_SPEED = 5.0f;
    static constexpr float ESCAPE_FORCE = 100000.0f;

    explicit PlayerAI(CarPlayer* car) : m_car(car) {}
    void Update() override;

    bool Braking() const { return m_braking; }
    float CurrentBrakeTorque() const { return m_currentBrakeTorque; }

    // The distance bands' table (PlayerAI.cpp): a row's columns.
    enum class Latch { Near, ReleaseA, ReleaseB, Keep, Clear };
    struct TargetRule;
    struct LimitRule;
    struct BrakeRule;
    struct MotorRule;
    struct DistanceBand;

private:
    // What one frame decides.
    struct Drive {
        float target;  // T
        float motor;   // M
        float real;    // R
        float brake;   // B
    };

    bool HandleFinish();
    void ChooseLane();
    void Straighten();
    void KeepDistance(Drive& d, float v);
    void ApplyBand(Drive& d, float v, float fs, float gap);
    static const DistanceBand& BandFor(float gap);
    static bool Faster(const MotorRule& motor, float v, float fs, float target);
    void ApplyLatch(Latch latch, Drive& d, float v);
    void ApplyNearLatch(Drive& d, float v);
    void ApplyReleaseA(Drive& d, float v);
    void ApplyReleaseB(Drive& d, float v);
    void StoreBrakeIfLatched(float brake);
    void Apply(Drive d, float v);
    void Escape(float v);

    CarPlayer* m_car;
    bool m_reached = false;
    bool m_turnedLine = false;
    int m_turnLineCount = 0;
    bool m_braking = false;
    float m_currentBrakeTorque = 0.0f;
};
