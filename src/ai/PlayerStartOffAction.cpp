/*
 * Sets the steer once, then only compares the front's position with the car's current line each
 * update until it can hand over.
 */
#include "ai/PlayerStartOffAction.h"

#include <cmath>

#include "vehicles/CarPlayer.h"

void PlayerStartOffAction::Prepare() { m_car->UpdateSteer(START_STEER); }

void PlayerStartOffAction::Update() {
    if (std::abs(m_car->HeadX() - m_car->LineX()) >= ARRIVED) return;
    SetFinished(true);
    m_car->DriveNormal();
}

bool PlayerStartOffAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
