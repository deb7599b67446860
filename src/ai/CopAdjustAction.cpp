/*
 * Corrects a police car that is sliding sideways away from x = lineX. Prepare gives one fixed
 * steer; each Update then picks a counter-steer by side and sideways velocity, or finishes and
 * asks for normal driving.
 */
#include "ai/CopAdjustAction.h"

#include "ai/CopChangeLaneAction.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarCop.h"

using engine::Vec3;

void CopAdjustAction::Prepare() {
    drivingTrackSide = m_car->DrivingOnTrack();
    m_car->UpdateSteer(drivingTrackSide == 1 ? -PREPARE_STEER : PREPARE_STEER);
}

void CopAdjustAction::Update() {
    const float a = CopChangeLaneAction::HeadingMeasure(*m_car);
    const float x = m_car->Position().x;
    // The angle grows with the offset from the line; the branches below give it its sign.
    const float angle = engine::math::Angle(Vec3(lineX - x, 0.0f, LOOK_AHEAD), Vec3(0, 0, 1));
    const engine::RigidBody* body = m_car->Rigid();
    // Without a body vx is 0, so neither drift branch applies and the action finishes.
    const float vx = body ? body->Velocity().x : 0.0f;
    float steer = 0.0f;
    if (x < lineX - TOLERANCE && vx < 0.0f) {
        steer = angle - a;
    } else if (x > lineX + TOLERANCE && vx > 0.0f) {
        steer = -a - angle;
    } else {
        SetFinished(true);
        m_car->DriveNormal();
        return;
    }
    m_car->UpdateSteer(steer);
}

bool CopAdjustAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
