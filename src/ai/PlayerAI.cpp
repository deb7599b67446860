#include "ai/PlayerAI.h"

#include <algorithm>

#include "ai/PlayerDrivingAction.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "foundation/TypeName.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;
namespace math = engine::math;

void PlayerAI::Update() {
    if (m_reached || !m_car->Started() || m_car->Scrapped()) return;
    if (HandleFinish()) return;
    const float v = m_car->Speed();
    Drive d{m_car->MaxSpeed, m_car->MaxMotorTorque, m_car->MaxMotorTorque, 0.0f};
    if (m_car->IsAiDriving) ChooseLane();
    Straighten();
    // No speed keeping in the oncoming lane.
    if (m_car->DrivingLine != DrivingLineType::Left) KeepDistance(d, v);
    Apply(d, v);
    Escape(v);
}

bool PlayerAI::HandleFinish() {
    if (!m_car->Reached()) return false;
    m_car->UpdateBrake(FINISH_BRAKE);
    if (engine::RigidBody* body = m_car->Rigid()) body->SetDrag(FINISH_DRAG);
    m_car->UpdateMotorTorque(0.0f);
    m_reached = true;
    return true;
}

void PlayerAI::ChooseLane() {
    const DrivingLineType best = m_car->FindOptimalLine();
    if (best != m_car->DrivingLine && !m_turnedLine) {
        m_car->DriveToLine(best);
        m_turnLineCount = 0;
        m_turnedLine = true;
    }
    if (++m_turnLineCount > LANE_CHOICE_FRAMES) m_turnedLine = false;
}

void PlayerAI::Straighten() {
    static const std::string DRIVING = TypeName<PlayerDrivingAction>();
    const ActionPtr current = m_car->CurrentAction();
    if (m_car->IsOffTrack() && current && current->Type() == DRIVING) m_car->DriveAlign();
}

void PlayerAI::KeepDistance(Drive& d, float v) {
    const Car* ahead = m_car->FindForwardCar();
    if (!ahead) {
        d.target = CRUISE_SPEED;
        m_braking = false;
        d.brake = 0.0f;
        d.real = d.motor;
        return;
    }
    ApplyBand(d, v, ahead->Speed(), ahead->Position().z - m_car->Position().z);
    if (m_car->IsBusy()) {
        d.motor = d.brake = d.real = 0.0f;
        return;
    }
    if (d.brake > 1.0f) {
        m_currentBrakeTorque = d.brake;
        m_braking = true;
    }
    d.real = d.motor;
}

// Only a positive brake replaces the held one: the band from 15 to 30
// computes 0 or less between T + 15 and T + 20, and storing that would let a
// set latch drop its brake while the car still closes on the one ahead.
void PlayerAI::StoreBrakeIfLatched(float brake) {
    if (m_braking && brake > 0.0f) m_currentBrakeTorque = brake;
}

// The distance bands; edges compare with strict "less than".
void PlayerAI::ApplyBand(Drive& d, float v, float fs, float gap) {
    if (gap < 10.0f) {
        d.target = fs;
        if (v > fs + 2.0f) {
            d.brake = (v - fs - 2.0f) * 300000000.0f;
            d.motor = 0.0f;
            StoreBrakeIfLatched(d.brake);
        } else {
            d.brake = 0.0f;
            d.motor = 100.0f;
        }
        if (v < fs) {
            d.motor = 0.0f;
            d.brake = 0.0f;
        } else if (m_braking) {
            d.motor = 0.0f;
            d.brake = m_currentBrakeTorque;
        }
    } else if (gap < 15.0f) {
        d.target = fs * 1.1f;
        if (v > d.target + 3.0f) {
            d.brake = (v - d.target - 3.0f) * 300000.0f;
            d.motor = 0.0f;
            StoreBrakeIfLatched(d.brake);
        } else {
            d.brake = 0.0f;
            d.motor = fs < d.target ? 2000.0f : 300.0f;
        }
        ApplyReleaseA(d, v);
    } else if (gap < 30.0f) {
        d.target = fs * 1.3f;
        if (v > d.target + 15.0f) {
            // The brake grows from T + 20, not from the threshold T + 15.
            d.brake = (v - d.target - 20.0f) * 1000.0f;
            d.motor = 0.0f;
            StoreBrakeIfLatched(d.brake);
        } else {
            d.brake = 0.0f;
            d.motor = v < d.target ? 2000.0f : 500.0f;
        }
        ApplyReleaseA(d, v);
    } else if (gap < 50.0f) {
        d.target = fs * 1.4f;
        if (v > 40.0f + (gap - 30.0f) * 0.5f) {
            d.brake = (v - d.target) * 30.0f;
            d.motor = 0.0f;
            StoreBrakeIfLatched(d.brake);
        } else {
            d.brake = 0.0f;
        }
        ApplyReleaseB(d, v);
    } else if (gap < 100.0f) {
        d.target = CRUISE_SPEED;
        d.brake = 0.0f;
        if (v > 30.0f + (gap - 50.0f) * 0.5f) d.motor = 0.0f;
    } else if (gap < 200.0f) {
        d.target = CRUISE_SPEED;
        d.brake = 0.0f;
        if (v > 40.0f + (gap - 100.0f) * 0.35f) d.motor = 0.0f;
        m_braking = false;
    } else {
        d.target = CRUISE_SPEED;
        d.brake = 0.0f;
    }
}

void PlayerAI::ApplyReleaseA(Drive& d, float v) {
    if (!m_braking) return;
    if (v < 10.0f || v < d.target - 2.0f) {
        m_braking = false;
        d.brake = 0.0f;
    } else {
        d.motor = 0.0f;
        d.brake = m_currentBrakeTorque;
    }
}

void PlayerAI::ApplyReleaseB(Drive& d, float v) {
    if (!m_braking) return;
    if (v < d.target) {
        m_braking = false;
        d.motor = 3000.0f;
        d.brake = 0.0f;
    } else {
        d.motor = 0.0f;
        d.brake = m_currentBrakeTorque;
    }
}

void PlayerAI::Apply(Drive d, float v) {
    if (v < LOW_SPEED) {
        m_braking = false;
        d.motor = std::max(LOW_SPEED_TORQUE, d.motor);  // the real torque is not raised
        d.brake = 0.0f;
    } else {
        d.brake *= BRAKE_SCALE;
    }
    const float brake = std::max(0.0f, d.brake);
    m_car->UpdateBrake(brake);
    d.target = std::min(d.target, m_car->MaxSpeed);
    if (m_car->Speed() > d.target) {
        d.motor = 0.0f;
        if (brake > 0.0f) d.real = 0.0f;
    }
    // The engine eases in; it never eases down.
    if (m_car->MotorTorque() < d.motor) {
        d.motor = math::Lerp(m_car->MotorTorque(), d.motor, TORQUE_EASE);
        d.real = math::Lerp(m_car->RealMotorTorque(), d.real, TORQUE_EASE);
    }
    m_car->UpdatePlayerMotorTorque(d.motor, d.real);
}

void PlayerAI::Escape(float v) {
    if (v >= ESCAPE_SPEED || !m_car->NeedEscape()) return;
    engine::RigidBody* body = m_car->Rigid();
    if (!body) return;
    const Vec3 forward = m_car->GetTransform().Forward();
    body->AddForce(Vec3(forward.x, 0.0f, forward.z) * ESCAPE_FORCE);
    m_car->UpdateBrake(0.0f);
}
