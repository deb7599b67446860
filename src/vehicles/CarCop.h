#pragma once
// The police car of chase levels. The race initialises it parked at the left
// roadside ahead of the start, turned towards the road with its brakes on,
// and gives it the player car as ChaseTarget. It switches its flashing lights
// and a start call on when the player comes within START_CALL_DISTANCE of it,
// and starts the chase a moment after the player has passed it: it drives
// into the player's lane and, once the start call has ended, sounds its
// siren. CopAI then drives it; its actions are the five police actions.
//
// Per frame (after CopAI): the two one-shot triggers above.
// Contacts: traffic it touches is remembered until the contact ends
// (NeedEscape); touching the chase target marks a ram (OneDashDone), which
// CopAI answers by dropping back.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "vehicles/Car.h"

class CarPlayer;
class CopAI;

class CarCop : public Car {
public:
    static constexpr float COP_MAX_SPEED = 50.0f;
    static constexpr float COP_MAX_MOTOR_TORQUE = 20000.0f;
    static constexpr float PARKED_TURN = 30.0f;         // degrees towards the road
    static constexpr float PARKED_BRAKE = 10000.0f;
    static constexpr float START_CALL_DISTANCE = 25.0f; // the player this far short of it
    static constexpr float CHASE_DELAY_MIN = 0.5f;      // seconds after the player passed
    static constexpr float CHASE_DELAY_MAX = 0.8f;
    static constexpr float COP_OFF_TRACK_DISTANCE = 1.0f;  // of the head from the lane centre

    engine::Ref<CarPlayer> ChaseTarget;
    bool OneDashDone = false;  // it has rammed its target; cleared by CopAI

    // Overrides of the car model.
    void OnInit() override;
    void OnStart() override;
    void OnCarUpdate() override;
    void DriveNormal() override;
    void DriveToCurrentLine() override;
    void DriveAlign() override;
    bool IsOffTrack() const override;
    int DrivingOnTrack() const override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

    void AdjustCarParams();
    // Queues a drop-back to the right roadside unless one is already current.
    void DriveToBack();
    // Nothing: no police operation queues the rush action.
    void Rush() {}
    void PlayStartSound();
    void PlayEndSound();

    bool Chasing() const { return m_chasing; }
    bool DrivingToBack() const { return m_drivingToBack; }
    bool NeedEscape() const { return !m_contactCars.empty(); }
    engine::AudioSource* StartSound() const { return m_startSound.Get(); }
    CopAI* GetCopAI() const;

private:
    engine::Routine DelayStartChase();

    bool m_chasing = false;
    bool m_triggeredStart = false;
    bool m_triiggeredChasing = false;  // the delayed chase start has been scheduled
    bool m_drivingToBack = false;
    engine::Ref<engine::AudioSource> m_startSound;
    std::vector<engine::Ref<Car>> m_contactCars;
};
