#pragma once
// The car the player races. The race adds it to an object made from the
// selected car's template, gives it the garage record (SetInfo) and
// initialises it at the roadside driving Up. It starts off into the own lane,
// moves between lanes on touch and release (or by itself while IsAiDriving),
// presses itself onto the road, notices overtakes, takes damage from hits,
// succeeds past the road's end, fails when scrapped, and can be revived.
//
// Its AI is a PlayerAI (speed keeping, and the lane choice while
// IsAiDriving); its actions are the four player actions.
#include <vector>

#include "engine/core/Ref.h"
#include "vehicles/Car.h"

class CarPlayer : public Car {
public:
    static constexpr float OVERTAKE_MARGIN = 2.5f;      // ahead of the target
    static constexpr float DANGER_DISTANCE = 55.0f;      // oncoming car ahead when returning
    static constexpr float PRESS_FORCE_PER_SPEED = -50.0f;
    static constexpr float FLIP_ANGLE = 70.0f;            // degrees from upright
    static constexpr float TURNED_BACK_ANGLE = 90.0f;  // degrees of yaw: facing back down the road
    static constexpr float SCRAPPED_BRAKE = 1000000.0f;
    // A car that stays slow (not held up by a car close ahead in its lane) or
    // off the asphalt for STUCK_SECONDS is righted into its lane.
    static constexpr float STUCK_SPEED = 1.0f;
    static constexpr float STUCK_SECONDS = 5.0f;
    static constexpr float ROAD_EDGE_X = 4.6f;        // the asphalt's edge either side of the centre
    static constexpr float HELD_UP_DISTANCE = 50.0f;  // the autopilot holds back this far from a standing car
    static constexpr float RIGHTING_ROOM = 6.0f;      // free length of lane around the righted car
    static constexpr float RIGHTING_STEP = 3.0f;      // back along the road until there is room
    static constexpr float RIGHTING_Y = 0.3f;
    // A crash plays one of the sounds "impact1" to "impact9", drawn at random.
    static constexpr int FIRST_IMPACT_SOUND = 1;
    static constexpr int LAST_IMPACT_SOUND = 9;

    CarEvent OnSuccess;
    CarEvent OnFailed;
    CarEvent OnOvertake;
    CarEvent OnRevive;
    CarEvent OnImpactOppositeCar;
    engine::Ref<engine::AudioSource> CarEngineAudioSource;
    float StuckTime() const { return m_stuckTime; }
    bool Undying = false;     // damage is ignored
    bool IsAiDriving = false; // the autopilot chooses the lanes

    // Overrides of the car model.
    void SetInfo(CarInfo* info) override;
    void OnInit() override;
    void OnStart() override;
    void OnCarUpdate() override;
    void OnFixedUpdate() override;
    void DriveNormal() override;
    void DriveToCurrentLine() override;
    void DriveAlign() override;
    void DriveToLeft() override;
    void DriveToRight() override;
    bool IsOffTrack() const override;
    int DrivingOnTrack() const override;
    Car* FindForwardCar() const override;
    void TakeDamageByHit(const engine::Contact& collision, const std::vector<CarTrigger*>& carTriggers) override;
    void UpdateBrake(float brakeTorque) override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

    void DriveStartOff();
    // Takes back a start-off that has not run yet: the car stands where it
    // was placed, lane changes wait too, until DriveStartOff. The race's
    // start countdown holds the car so.
    void HoldStart();
    void TrySetOvertakeTarget();
    Car* FindRightLineForwardNpcCar() const;
    void UpdateEngineSound();
    void UpdatePlayerMotorTorque(float motorTorque, float realMotorTorque);
    void OnScrapped();
    void Revive(const engine::Vec3& pt);
    void ForceFlip();
    void PlayImpactSound();
    void PlayBrakeSound();

    float RealMotorTorque() const { return m_realMotorTorque; }
    bool Started() const { return m_started; }
    bool Reached() const { return m_reached; }
    bool NeedEscape() const { return !m_contactCars.empty(); }
    Car* OvertakeTarget() const { return m_overtakeTarget.Get(); }

private:
    static std::string ImpactSoundName(int number);
    void PreloadImpactSounds();
    engine::Routine RetryOvertakeTarget();
    engine::Routine PlayEngineAfter(float seconds);
    engine::Routine DriveToRightProcess();
    void CheckOvertake();
    void PressOntoRoad();
    bool IsUpsideDownAndStopped() const;
    void WatchStuck();
    bool LooksStuck() const;
    bool LaneTaken(float z) const;
    void RightIntoLane();
    // Fraction of the highest armour of the garage, 0 when nothing has armour.
    float ArmorRatio() const;
    static bool IsRacingCar(const engine::GameObject& other);

    engine::Ref<Car> m_overtakeTarget;
    bool m_reached = false;
    float m_realMotorTorque = 0.0f;
    engine::Ref<engine::AudioSource> m_brakeSound;
    bool m_started = false;
    bool m_retryingTarget = false;
    float m_stuckTime = 0.0f;  // seconds the car has looked stuck in a row
    std::vector<engine::Ref<Car>> m_contactCars;
};
