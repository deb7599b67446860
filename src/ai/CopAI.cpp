#include "ai/CopAI.h"

#include <algorithm>
#include <cmath>

#include "ai/CopDrivingAction.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "foundation/TypeName.h"
#include "vehicles/CarCop.h"
#include "vehicles/CarPlayer.h"

using engine::Vec3;

void CopAI::Update() {
    if (m_reached || !m_car->Chasing()) return;
    const CarPlayer* target = m_car->ChaseTarget.Get();
    if (!target) return;
    if (HandleFinish()) return;
    const float v = m_car->Speed();
    const float gap = target->Position().z - m_car->Position().z;
    Drive d{m_car->MaxSpeed, m_car->MaxMotorTorque, 0.0f};
    CheckAhead(d, v, gap);
    CheckRam();
    if (m_driveToBack) {
        DropBack(d, v, gap);
        return;
    }
    if (v > FADE_SPEED) d.motor /= std::pow((v - 50.0f) * 0.2f, 2.0f);
    const Car* forward = m_car->FindForwardUpCar();
    ChooseLane(forward);
    Straighten();
    FollowTraffic(d, v, forward);
    Apply(d);
    Escape(v);
}

bool CopAI::HandleFinish() {
    if (!m_car->ChaseTarget->Reached()) return false;
    m_car->UpdateBrake(FINISH_BRAKE);
    m_car->UpdateMotorTorque(0.0f);
    m_reached = true;
    m_car->TurnSpecialSoundOff();
    m_car->PlayEndSound();
    return true;
}

// Ahead of the player: keep asking for the drive-to-back (it filters
// repeats) and brake hard unless it is close and already slow.
void CopAI::CheckAhead(Drive& d, float v, float gap) {
    if (gap >= 0.0f) return;
    if (!m_driveToBack) {
        m_driveToBack = true;
        m_driveToBackDis = engine::Random::Range(AHEAD_DROP_MIN, AHEAD_DROP_MAX);
    }
    d.brake = gap < AHEAD_BRAKE_GAP || v > AHEAD_BRAKE_SPEED ? AHEAD_BRAKE : 0.0f;
    m_car->UpdateBrake(d.brake);
    m_car->DriveToBack();
}

void CopAI::CheckRam() {
    if (!m_car->OneDashDone) return;
    m_driveToBack = true;
    m_driveToBackDis = engine::Random::Range(RAM_DROP_MIN, RAM_DROP_MAX);
    m_car->OneDashDone = false;
}

// Crawls along (a little torque only when slower than the player less 5)
// until the player leads by the drawn distance.
void CopAI::DropBack(const Drive& d, float v, float gap) {
    const float playerSpeed = m_car->ChaseTarget->Speed();
    const float motor = v > std::max(2.0f, playerSpeed - 5.0f) ? 0.0f : CRAWL_TORQUE;
    m_car->UpdateBrake(d.brake);
    m_car->UpdateMotorTorque(motor);
    if (gap > m_driveToBackDis) {
        m_driveToBack = false;
        m_car->DriveNormal();
    }
}

// The player as the next car in the own lane pulls the police car into that
// lane at once, latch or not; other choices wait for the latch.
void CopAI::ChooseLane(const Car* forward) {
    const DrivingLineType before = m_car->DrivingLine;
    if (forward && forward == m_car->ChaseTarget.Get()) {
        if (m_car->DrivingLine == DrivingLineType::Left) {
            m_car->DriveToLine(DrivingLineType::Right);
            m_turnLineCount = 0;
            m_turnedLine = true;
        }
    } else {
        const DrivingLineType best = m_car->FindOptimalLine();
        if (best != before && !m_turnedLine) {
            m_car->DriveToLine(best);
            m_turnLineCount = 0;
            m_turnedLine = true;
        }
    }
    if (++m_turnLineCount > LANE_CHOICE_FRAMES) m_turnedLine = false;
}

void CopAI::Straighten() {
    static const std::string DRIVING = TypeName<CopDrivingAction>();
    const ActionPtr current = m_car->CurrentAction();
    if (m_car->IsOffTrack() && current && current->Type() == DRIVING) m_car->DriveAlign();
}

// Only in the own lane, and never behind the player (that is the chase).
void CopAI::FollowTraffic(Drive& d, float v, const Car* forward) {
    if (m_car->DrivingLine != DrivingLineType::Right || !forward || forward == m_car->ChaseTarget.Get()) return;
    const float fs = forward->Speed();
    const float g = std::abs(forward->Position().z - m_car->Position().z);
    if (g < 6.0f) {
        d.target = fs * 0.9f;
        if (v > fs) {
            d.motor = 0.0f;
            d.brake = v - fs > 5.0f ? 1000000.0f : 10000.0f;
        } else {
            d.motor *= 0.05f;
        }
    } else if (g < 10.0f) {
        d.target = fs;
        if (v > fs + 1.0f) {
            d.brake = std::pow(100.0f, std::min(5.0f, (v - fs) * 0.1f)) + 1000.0f;
            d.motor = 0.0f;
        } else {
            d.motor *= 0.01f;
        }
    } else if (g < 30.0f) {
        if (v > fs + 3.0f) {
            d.brake = std::pow(20.0f, std::min(5.0f, (v - fs) * 0.1f)) + 1000.0f;
            d.motor = 0.0f;
            d.target = fs * 1.05f;
        } else {
            d.motor *= std::max(0.05f, (30.0f - v) / 30.0f);
        }
    }
}

void CopAI::Apply(Drive d) {
    m_car->UpdateBrake(std::max(0.0f, d.brake));
    d.target = std::min(d.target, m_car->MaxSpeed);
    if (m_car->Speed() > d.target) d.motor = 0.0f;
    // The engine eases in; it never eases down.
    if (m_car->MotorTorque() < d.motor) d.motor = engine::math::Lerp(m_car->MotorTorque(), d.motor, TORQUE_EASE);
    m_car->UpdateMotorTorque(d.motor);
}

// Stuck against traffic at low speed: a shove along the heading; the brake stays as set.
void CopAI::Escape(float v) {
    if (v >= ESCAPE_SPEED || !m_car->NeedEscape()) return;
    engine::RigidBody* body = m_car->Rigid();
    if (!body) return;
    const Vec3 forward = m_car->GetTransform().Forward();
    body->AddForce(Vec3(forward.x, 0.0f, forward.z) * ESCAPE_FORCE);
}
