/*
 * Steers by the lane line until the waypoint check fails, which destroys the car and skips the
 * step's steering.
 */
#include "ai/NpcDrivingAction.h"

#include "engine/core/Math.h"
#include "vehicles/CarNpc.h"

// A line at 10 and a yaw of 350 differ by -340, which wraps to 20.
float NpcDrivingAction::SteerAlong(float lineAngle, float yaw) { return engine::math::SignedAngle(lineAngle - yaw); }

void NpcDrivingAction::Update() {
    if (!m_car->CheckWaypoints()) {
        m_car->Destroy();
        return;
    }
    m_car->UpdateSteer(SteerAlong(m_car->DriveLineAngle(), m_car->SignedAngle()));
    m_car->TryDestroy();
}

bool NpcDrivingAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
