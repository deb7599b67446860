#include "ai/PlayerAI.h"

#include <algorithm>
#include <iterator>
#include <limits>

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

// ---- distance bands ----------------------------------------------------------
//
// One row per band of the gap to the car ahead, first match wins (strict "less
// than" at the edges, so a gap of exactly 10 is in the second band). In a band
// the car overspeeds when v is above the band's limit: then the motor is cut
// and the band's brake applies (stored in the latch when the latch is set);
// otherwise no brake and the band's motor torque, or the torque as it was.
// The latch rule runs last.

struct PlayerAI::TargetRule {
    float aheadScale;  // T = fs x aheadScale; 0: T = CRUISE_SPEED
};

struct PlayerAI::LimitRule {
    float overTarget;  // overspeed when v > T + overTarget, unless byGap
    bool byGap;        // overspeed when v > base + (gap - from) x perMetre
    float base, from, perMetre;
};

struct PlayerAI::BrakeRule {
    float from, gain;  // B = (v - T - from) x gain; gain 0: B = 0, the motor is only cut
};

struct PlayerAI::MotorRule {
    enum class Faster { Never, WhenAheadBelowTarget, WhenBelowTarget };
    float torque;        // M when not overspeeding; 0: M stays as it was
    float fasterTorque;  // M instead when `faster` holds (fs < T, or v < T)
    Faster faster;
};

struct PlayerAI::DistanceBand {
    float gapBelow;
    TargetRule target;
    LimitRule limit;
    BrakeRule brake;
    MotorRule motor;
    Latch latch;
};

namespace {

using Faster = PlayerAI::MotorRule::Faster;
constexpr float NO_GAP_LIMIT = std::numeric_limits<float>::infinity();

constexpr PlayerAI::TargetRule AheadTimes(float scale) { return {scale}; }
constexpr PlayerAI::TargetRule CRUISE{0.0f};
constexpr PlayerAI::LimitRule OverTarget(float margin) { return {margin, false, 0.0f, 0.0f, 0.0f}; }
constexpr PlayerAI::LimitRule ByGap(float base, float from, float perMetre) { return {0.0f, true, base, from, perMetre}; }
constexpr PlayerAI::LimitRule NEVER_OVER{0.0f, true, NO_GAP_LIMIT, 0.0f, 0.0f};
constexpr PlayerAI::BrakeRule Brake(float from, float gain) { return {from, gain}; }
constexpr PlayerAI::BrakeRule CUT_MOTOR{0.0f, 0.0f};
constexpr PlayerAI::MotorRule Motor(float torque) { return {torque, torque, Faster::Never}; }
// `faster` when `when` holds, else `torque`.
constexpr PlayerAI::MotorRule Motor(float faster, float torque, Faster when) { return {torque, faster, when}; }
constexpr PlayerAI::MotorRule KEEP_MOTOR{0.0f, 0.0f, Faster::Never};

using L = PlayerAI::Latch;
// clang-format off
constexpr PlayerAI::DistanceBand BANDS[] = {
//  gap below     target            overspeed when v >           overspeed brake            motor otherwise                                        latch
    {10.0f,       AheadTimes(1.0f), OverTarget(2.0f),            Brake(2.0f, 300000000.0f), Motor(100.0f),                                         L::Near},
    {15.0f,       AheadTimes(1.1f), OverTarget(3.0f),            Brake(3.0f, 300000.0f),    Motor(2000.0f, 300.0f, Faster::WhenAheadBelowTarget),  L::ReleaseA},
    {30.0f,       AheadTimes(1.3f), OverTarget(15.0f),           Brake(20.0f, 1000.0f),     Motor(2000.0f, 500.0f, Faster::WhenBelowTarget),       L::ReleaseA},
    {50.0f,       AheadTimes(1.4f), ByGap(40.0f, 30.0f, 0.5f),   Brake(0.0f, 30.0f),        KEEP_MOTOR,                                            L::ReleaseB},
    {100.0f,      CRUISE,           ByGap(30.0f, 50.0f, 0.5f),   CUT_MOTOR,                 KEEP_MOTOR,                                            L::Keep},
    {200.0f,      CRUISE,           ByGap(40.0f, 100.0f, 0.35f), CUT_MOTOR,                 KEEP_MOTOR,                                            L::Clear},
    {NO_GAP_LIMIT, CRUISE,          NEVER_OVER,                  CUT_MOTOR,                 KEEP_MOTOR,                                            L::Keep},
};
// clang-format on

// The brake grows from `brake.from` over the target, which in the band from 15
// to 30 is above the limit (T + 20 against T + 15): between the two the brake
// is not positive, so it neither brakes nor sets the latch.

}  // namespace

const PlayerAI::DistanceBand& PlayerAI::BandFor(float gap) {
    for (const DistanceBand& band : BANDS) {
        if (gap < band.gapBelow) return band;
    }
    return BANDS[std::size(BANDS) - 1];  // a NaN gap
}

void PlayerAI::ApplyBand(Drive& d, float v, float fs, float gap) {
    const DistanceBand& band = BandFor(gap);
    d.target = band.target.aheadScale > 0.0f ? fs * band.target.aheadScale : CRUISE_SPEED;
    const LimitRule& limit = band.limit;
    const float over = limit.byGap ? limit.base + (gap - limit.from) * limit.perMetre : d.target + limit.overTarget;
    if (v > over) {
        d.brake = band.brake.gain > 0.0f ? (v - d.target - band.brake.from) * band.brake.gain : 0.0f;
        d.motor = 0.0f;
        if (band.brake.gain > 0.0f) StoreBrakeIfLatched(d.brake);
    } else {
        d.brake = 0.0f;
        if (band.motor.torque > 0.0f) d.motor = Faster(band.motor, v, fs, d.target) ? band.motor.fasterTorque : band.motor.torque;
    }
    ApplyLatch(band.latch, d, v);
}

bool PlayerAI::Faster(const MotorRule& motor, float v, float fs, float target) {
    switch (motor.faster) {
        case MotorRule::Faster::WhenAheadBelowTarget: return fs < target;
        case MotorRule::Faster::WhenBelowTarget: return v < target;
        case MotorRule::Faster::Never: break;
    }
    return false;
}

void PlayerAI::ApplyLatch(Latch latch, Drive& d, float v) {
    switch (latch) {
        case Latch::Near: ApplyNearLatch(d, v); break;
        case Latch::ReleaseA: ApplyReleaseA(d, v); break;
        case Latch::ReleaseB: ApplyReleaseB(d, v); break;
        case Latch::Clear: m_braking = false; break;
        case Latch::Keep: break;
    }
}

// Closer than 10: slower than the car ahead, coast (no motor, no brake) even
// with the latch set; otherwise a set latch holds its stored brake.
void PlayerAI::ApplyNearLatch(Drive& d, float v) {
    if (v < d.target) {
        d.motor = 0.0f;
        d.brake = 0.0f;
    } else if (m_braking) {
        d.motor = 0.0f;
        d.brake = m_currentBrakeTorque;
    }
}

// Release rule A (10 to 30): the latch lets go only once the car is slow (v <
// 10) or well under the target (2 below), and then it just stops braking,
// with the band's motor torque.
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

// Release rule B (30 to 50): the latch lets go as soon as the car is under
// the target, and pushes on with a torque of 3000 to close the gap.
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
