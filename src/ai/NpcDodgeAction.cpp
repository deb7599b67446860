/*
 * Sets the steer once in Prepare; Update then only watches x for the end of the swerve, calling
 * TryDestroy until then.
 */
#include "ai/NpcDodgeAction.h"

#include "vehicles/CarNpc.h"

void NpcDodgeAction::Prepare() { m_car->UpdateSteer(STEER); }

void NpcDodgeAction::Update() {
    if (m_car->Position().x < LEAVE_X) {
        SetFinished(true);
        m_car->DriveNormal();
        return;
    }
    m_car->TryDestroy();
}

bool NpcDodgeAction::Filter(const IAction& act) { return act.Type() == Type(); }

bool NpcDodgeAction::Replace(const IAction& act) { return act.Type() == Type(); }
