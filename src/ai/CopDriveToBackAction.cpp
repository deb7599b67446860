/*
 * Takes the police car to the roadside line in two phases: the shared lane-change steering first,
 * then, once aligning is set, yaw correction alone. Nothing here clears aligning, so the first
 * phase does not resume within the same action.
 */
#include "ai/CopDriveToBackAction.h"

#include "ai/LaneSteering.h"

#include <cmath>

#include "ai/CopChangeLaneAction.h"
#include "vehicles/CarCop.h"

void CopDriveToBackAction::Prepare() {
    const bool rightOfLine = m_car->Position().x > ROADSIDE_X;
    hDirection = rightOfLine ? -1 : 1;
    m_car->UpdateSteer(rightOfLine ? -PREPARE_STEER : PREPARE_STEER);
    lineX = ROADSIDE_X;
}

void CopDriveToBackAction::Update() {
    if (aligning) {
        m_car->UpdateSteer(-m_car->SignedAngle());
        return;
    }
    const float a = LaneSteering::HeadingMeasure(*m_car);
    float steer = CopChangeLaneAction::LaneSteer(*m_car, lineX, a);
    if (CopChangeLaneAction::Remaining(m_car->HeadX(), lineX, hDirection) < CopChangeLaneAction::ARRIVED) {
        steer = -a;
        if (std::abs(a) < CopChangeLaneAction::STRAIGHT) aligning = true;
    }
    m_car->UpdateSteer(steer);
}

// CopAI repeats its request every frame while ahead of the player; without this, Replace would let
// each repeat restart the manoeuvre.
bool CopDriveToBackAction::Filter(const IAction& act) { return act.Type() == Type(); }

bool CopDriveToBackAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
