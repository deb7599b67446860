/*
 * Steers by the negated yaw, so the correction fades as the car straightens.
 */
#include "ai/CopDrivingAction.h"

#include "vehicles/CarCop.h"

void CopDrivingAction::Update() { m_car->UpdateSteer(-m_car->SignedAngle()); }

bool CopDrivingAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
