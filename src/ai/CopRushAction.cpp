/*
 * Applies the negated signed angle as steer on every step.
 */
#include "ai/CopRushAction.h"

#include "vehicles/CarCop.h"

void CopRushAction::Update() { m_car->UpdateSteer(-m_car->SignedAngle()); }

bool CopRushAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
