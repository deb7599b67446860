/*
 * Each update sets the steer to the negated yaw: 5 gives -5.
 */
#include "ai/PlayerDrivingAction.h"

#include "vehicles/CarPlayer.h"

void PlayerDrivingAction::Update() { m_car->UpdateSteer(-m_car->SignedAngle()); }

bool PlayerDrivingAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
