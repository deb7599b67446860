/*
 * Runs a police car that waits parked, calls out as its target comes near and takes up the chase
 * once the target has passed. OnCarUpdate watches the z distance and fires each stage once; the
 * delayed routine then picks the lane and starts the siren. Driving itself is left to actions,
 * which the Drive methods add to the base's queue. Contacts are recorded for other code: touching
 * NPC cars in a list, a hit on the target as a flag.
 */
#include "vehicles/CarCop.h"

#include <algorithm>
#include <cmath>

#include "ai/CopAI.h"
#include "ai/CopAdjustAction.h"
#include "ai/CopChangeLaneAction.h"
#include "ai/CopDriveToBackAction.h"
#include "ai/CopDrivingAction.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "foundation/GameConsts.h"
#include "foundation/TypeName.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarFeedback.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;

// ---- set-up ----------------------------------------------------------------

void CarCop::OnInit() {
    Object().SetTag(GameConsts::TAG_COP);
    AdjustCarParams();
    SetAI(std::make_unique<CopAI>(this));
    // Turns on top of the facing that Init has already set, so the car stands at an angle to the
    // road.
    GetTransform().Rotate(Vec3(0.0f, PARKED_TURN, 0.0f));
    UpdateBrake(PARKED_BRAKE);
    // Templates may be authored with the flashing lights on; they come on with the start call.
    TurnSpecialLightsOff();
}

// Sets the lane centre directly instead of through DriveToRight, which would queue a lane change
// for a parked car.
void CarCop::OnStart() { m_lineX = GameConsts::ROAD_RIGHT_X; }

void CarCop::AdjustCarParams() {
    MaxSpeed = COP_MAX_SPEED;
    MaxMotorTorque = COP_MAX_MOTOR_TORQUE;
}

// The cast relies on OnInit having set a CopAI; before that the result is null.
CopAI* CarCop::GetCopAI() const { return static_cast<CopAI*>(AI()); }

// ---- the chase start -------------------------------------------------------

void CarCop::OnCarUpdate() {
    const CarPlayer* target = ChaseTarget.Get();
    if (!target) return;
    const float z = Position().z;
    const float targetZ = target->Position().z;
    if (!m_triggeredStart && z < targetZ + START_CALL_DISTANCE) {
        m_triggeredStart = true;
        TurnSpecialLightsOn();
        PlayStartSound();
    }
    if (!m_triiggeredChasing && z < targetZ) {
        m_triiggeredChasing = true;
        StartRoutine(DelayStartChase());
    }
}

// The siren waits for the start call to end, so the two never overlap.
engine::Routine CarCop::DelayStartChase() {
    co_await engine::WaitForSeconds{engine::Random::Range(CHASE_DELAY_MIN, CHASE_DELAY_MAX)};
    m_chasing = true;
    engine::EventLog::Write(engine::EventLine("chase").Float("z", Position().z));
    // The target is fetched again after the wait, as it may have changed lanes or gone; without
    // one the car takes the right lane.
    const CarPlayer* target = ChaseTarget.Get();
    DriveToLine(target && target->DrivingLine == DrivingLineType::Left ? DrivingLineType::Left
                                                                       : DrivingLineType::Right);
    // When no start sound was chosen, for example with sound switched off, the routine ends here
    // and the siren is not started.
    if (!m_startSound) co_return;
    // A source that has vanished counts as finished, so the wait cannot hang on it.
    co_await engine::WaitUntil{[this] { return !m_startSound || !m_startSound->IsPlaying(); }};
    TurnSpecialSoundOn();
}

void CarCop::PlayStartSound() {
    const CarConfig* config = Config();
    // The empty test also guards the random index below, which needs at least one entry.
    if (!config || config->CopStartSounds.empty() || !CarFeedback::Sound()) return;
    const int count = static_cast<int>(config->CopStartSounds.size());
    m_startSound = config->CopStartSounds[static_cast<std::size_t>(engine::Random::Range(0, count))];
    if (m_startSound) m_startSound->Play();
}

void CarCop::PlayEndSound() {
    const CarConfig* config = Config();
    if (config && config->CopEndSound && CarFeedback::Sound()) config->CopEndSound->Play();
}

// ---- lanes and actions -----------------------------------------------------

void CarCop::DriveNormal() {
    IsDodging = false;
    AddAction(MakeAction<CopDrivingAction>(this));
    m_drivingToBack = false;
}

void CarCop::DriveToCurrentLine() { AddAction(MakeAction<CopChangeLaneAction>(this)); }

void CarCop::DriveAlign() { AddAction(MakeAction<CopAdjustAction>(this)); }

void CarCop::DriveToBack() {
    static const std::string DRIVE_TO_BACK = TypeName<CopDriveToBackAction>();
    const ActionPtr current = CurrentAction();
    // Repeated calls add nothing while this action is the current one; actions still waiting in
    // the queue are not checked.
    if (current && current->Type() == DRIVE_TO_BACK) return;
    m_drivingToBack = true;
    AddAction(MakeAction<CopDriveToBackAction>(this));
}

// Wider than the player's: the police car only straightens up when its head
// is more than 1 from the lane centre.
bool CarCop::IsOffTrack() const { return std::abs(HeadX() - m_lineX) > COP_OFF_TRACK_DISTANCE; }

int CarCop::DrivingOnTrack() const {
    const float d = HeadX() - m_lineX;
    return d > OFF_TRACK_DISTANCE ? 1 : (d < -OFF_TRACK_DISTANCE ? -1 : 0);
}

// ---- contacts --------------------------------------------------------------

void CarCop::OnContactBegin(const engine::Contact& contact) {
    engine::RigidBody* body = contact.otherBody;
    if (!body) return;
    Car* other = body->GetComponent<Car>();
    if (body->Object().CompareTag(GameConsts::TAG_NPC)) {
        // One car can begin several contacts, so it is listed only once.
        if (other && std::find(m_contactCars.begin(), m_contactCars.end(), other) == m_contactCars.end()) {
            m_contactCars.emplace_back(other);
        }
        // NPC cars stop here and never reach the target test below.
        return;
    }
    if (other && other == ChaseTarget.Get()) OneDashDone = true;
}

void CarCop::OnContactEnd(const engine::Contact& contact) {
    const engine::RigidBody* body = contact.otherBody;
    if (!body || !body->Object().CompareTag(GameConsts::TAG_NPC)) return;
    const Car* other = body->GetComponent<Car>();
    // Also clears out references to cars that no longer exist.
    std::erase_if(m_contactCars, [other](const engine::Ref<Car>& c) { return !c || c.Get() == other; });
}
