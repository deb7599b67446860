/*
 * Cuts the engine and sets the grip at once, then steers and brakes in one-time steps, each
 * guarded by its own flag.
 */
#include "ai/NpcPullOverAction.h"

#include <cmath>

#include "engine/core/Time.h"
#include "vehicles/CarNpc.h"

void NpcPullOverAction::Prepare() {
    m_car->UpdateMotorTorque(0.0f);
    m_car->UpdateSidewaysFriction(SIDEWAYS_STIFFNESS);
}

void NpcPullOverAction::Update() {
    if (!reacted) {
        m_responseTime += engine::Time::DeltaTime();
        // This also skips TryDestroy, so the car is not tested before it has reacted.
        if (m_responseTime < RESPONSE_TIME) return;
        reacted = true;
        m_car->UpdateSteer(STEER);
    }
    if (!m_stopped && std::abs(m_car->Position().x) > ROADSIDE_X) {
        m_stopped = true;
        m_car->UpdateBrake(STOP_BRAKE);
    }
    m_car->TryDestroy();
}

bool NpcPullOverAction::Filter(const IAction& act) { return act.Type() == Type(); }
