#pragma once
// The base of every car in a race (player, traffic, police). It owns the
// car's lane state, drives the wheels of its CarConfig, keeps its health,
// finds the other cars through the race's roster, and runs its AI once per
// frame and its action queue once per physics step. It decides nothing: the
// AIs and the driving actions decide, and use the operations below.
//
// Lifecycle:
//   OnCreate       when added to the object made from a car template: full
//                  health, the config and the named children are cached,
//                  detail level 0. The template's CarConfig already exists.
//   Init           once, by the race or the spawner: place, face, lane, the
//                  action queue, then the subclass's OnInit.
//   OnStart        the engine's start callback (subclasses override it).
//   OnPhysicsStep  each physics step: refresh Position, one step of the
//                  action queue, then OnFixedUpdate.
//   OnUpdate       each frame: one decision step of the AI, then OnCarUpdate.
//   OnDestroy      the action queue is disposed and forgotten; the car leaves
//                  the race's lists if it is still in them.
//
// Lane invariant: DrivingLine Right goes with LineX 2 and Left with -2 (the
// player car's revive is the one exception).
#include <memory>
#include <string>
#include <vector>

#include "ai/AIInterface.h"
#include "ai/ActionMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "vehicles/CarEvent.h"
#include "vehicles/DriveDirection.h"
#include "vehicles/DrivingLineType.h"

class CarConfig;
class CarInfo;
class CarTrigger;
class RaceView;
class WheelVisual;
namespace engine {
class RigidBody;
}

class Car : public engine::Component {
public:
    static constexpr float FULL_HEALTH = 10000.0f;
    static constexpr float OFF_TRACK_DISTANCE = 0.5f;  // from the lane centre
    static constexpr float SAME_LANE_DISTANCE = 1.5f;  // |dx| that counts as the same lane
    static constexpr int FLASH_STEPS = 8;
    static constexpr float FLASH_INTERVAL = 0.2f;  // seconds

    Car();
    ~Car() override;

    void Init(RaceView* game, const engine::Vec3& position, DriveDirection dir);

    // Engine callbacks (see the lifecycle above).
    void OnCreate() override;
    void OnPhysicsStep() final;
    void OnUpdate() final;
    void OnDestroy() override;

    // Hooks and overridable operations, with the base behaviour.
    virtual void TakeDamageByHit(const engine::Contact& collision, const std::vector<CarTrigger*>& carTriggers);
    virtual void SetInfo(CarInfo* info) { m_carInfo = info; }
    virtual void OnInit() {}
    virtual void OnFixedUpdate() {}
    virtual void OnCarUpdate() {}  // the per-frame hook, after the AI
    virtual void DriveNormal() { IsDodging = false; }
    virtual void DriveDodge() { IsDodging = true; }
    virtual void DriveToLeft();
    virtual void DriveToRight();
    virtual void DriveToCurrentLine() {}
    virtual void DriveAlign() {}
    virtual bool IsOffTrack() const;
    virtual int DrivingOnTrack() const;
    virtual DrivingLineType FindOptimalLine() const;
    virtual void UpdateBrake(float brakeTorque);
    virtual Car* FindForwardCar() const;
    virtual bool PullOver();

    // Lanes.
    void DriveToLine(DrivingLineType line);
    float HeadX() const;
    // Yaw in degrees, in (-180, 180].
    float SignedAngle() const;

    // Wheels.
    void UpdateSteer(float steer);
    void UpdateMotorTorque(float motorTorque);
    void UpdateForwardFriction(float stiffness);
    void UpdateSidewaysFriction(float stiffness);
    // |velocity along z| of the body.
    float Speed() const;

    // Other cars, from the race's roster sorted by z.
    Car* FindForwardCarByLine(DrivingLineType line) const;
    Car* FindNearstDownCar() const;
    Car* FindForwardUpCar() const;

    // Health.
    bool TakeDamage(float value);

    // Actions.
    ActionPtr CurrentAction() const;
    void AddAction(ActionPtr act, bool immediately = false);
    void CancelActionByType(const std::string& type);
    void CancelAllActions();
    ActionPtr GetActionByType(const std::string& type) const;
    ActionMgr* GetActionMgr() const { return m_actionMgr.get(); }

    // Removal: asks the race once to take the car out.
    void Destroy();

    // Lights, sounds, detail.
    void SetDetailLevel(int level);
    void FlashHeadLights();
    void TurnSpecialLightsOn();
    void TurnSpecialLightsOff();
    void TurnSpecialSoundOn();
    void TurnSpecialSoundOff();
    void PlayRunningSound();
    void StopRunningSound();
    void InitSkidmarks();

    // Read access.
    RaceView* GetGame() const;
    bool IsPullOver() const { return m_isPullOver; }
    bool Destroyed() const { return m_destroyed; }
    float Steer() const { return m_steer; }
    float MotorTorque() const { return m_motorTorque; }
    float BrakeTorque() const { return m_brakeTorque; }
    bool IsBusy() const { return m_isBusy; }
    bool IsInDanger() const { return m_isInDanger; }
    float Health() const { return m_health; }
    bool Scrapped() const { return m_scrapped; }
    CarInfo* GetCarInfo() const { return m_carInfo; }
    CarConfig* Config() const { return m_config; }
    engine::RigidBody* Rigid() const;
    const engine::Vec3& Position() const { return m_position; }
    float LineX() const { return m_lineX; }
    engine::AudioSource* RunningSound() const { return m_runningSound.Get(); }
    bool Flashing() const { return m_flashing; }

    bool IsDodging = false;
    CarEvent OnDamage;
    DrivingLineType DrivingLine = DrivingLineType::Right;
    int ZIndex = 0;
    float MaxSpeed = 0.0f;
    float MaxMotorTorque = 0.0f;
    DriveDirection Direction = DriveDirection::Up;

protected:
    // The AI object's type is the subclass's choice.
    void SetAI(std::unique_ptr<AIInterface> ai) { m_ai = std::move(ai); }
    AIInterface* AI() const { return m_ai.get(); }
    const std::vector<Car*>* Roster() const;
    engine::GameObject* FakeHeadLights() const { return m_fakeHeadLights.Get(); }
    engine::GameObject* BrakeLights() const { return m_brakeLights.Get(); }
    void SetLaneTarget(DrivingLineType line);

    bool m_accident = false;
    bool m_isBusy = false;
    bool m_isInDanger = false;
    engine::Vec3 m_pressForce{0.0f};
    float m_health = FULL_HEALTH;
    bool m_scrapped = false;
    CarInfo* m_carInfo = nullptr;
    engine::Vec3 m_position{0.0f};
    float m_lineX = 0.0f;

private:
    engine::Routine FlashRoutine();

    CarConfig* m_config = nullptr;
    engine::Ref<RaceView> m_game;
    std::unique_ptr<ActionMgr> m_actionMgr;
    bool m_isPullOver = false;
    bool m_destroyed = false;
    engine::Ref<engine::GameObject> m_shadow;
    engine::Ref<engine::GameObject> m_triggers;
    std::unique_ptr<AIInterface> m_ai;
    float m_steer = 0.0f;
    float m_motorTorque = 0.0f;
    float m_brakeTorque = 0.0f;
    engine::Ref<engine::GameObject> m_brakeLights;
    engine::Ref<engine::GameObject> m_fakeHeadLights;
    std::vector<engine::Ref<WheelVisual>> m_wheelVisuals;  // placed only while the car is near
    bool m_flashing = false;
    int m_flashingCount = 0;
    engine::Ref<engine::AudioSource> m_runningSound;
};
