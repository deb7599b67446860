/*
 * Steers by the front's offset from a line fixed in Prepare, then picks the next action once the
 * car is straight.
 */
#include "ai/PlayerChangeLaneAction.h"

#include "ai/LaneSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarPlayer.h"

float PlayerChangeLaneAction::Gain(float v, bool inDanger) {
    // At v = 120 this gives 20 in danger and about 15.8 otherwise; the floor keeps a high speed
    // from turning the gain negative.
    const float g = inDanger ? 30.0f + (v - 60.0f) / -120.0f * 20.0f : 45.0f + (v - 20.0f) / -120.0f * 35.0f;
    return std::max(g, MIN_GAIN);
}

void PlayerChangeLaneAction::Prepare() {
    hDirection = -m_car->DrivingOnTrack();
    lineX = m_car->LineX();
}

void PlayerChangeLaneAction::Update() {
    const float a = LaneSteering::HeadingMeasure(*m_car);
    const float h = m_car->HeadX();
    const float gain = Gain(m_car->Speed(), m_car->IsInDanger());
    float steer = engine::math::Clamp((h - lineX) / -10.0f * gain - 2.0f * a, -MAX_STEER, MAX_STEER);
    // Signed by the starting side: a front past the line gives a negative value and counts as
    // arrived however far over, so the overshoot test below needs the absolute distance.
    const float remaining = hDirection == -1 ? h - lineX : lineX - h;
    if (remaining < ARRIVED) {
        steer = -a;
        if (std::abs(a) < STRAIGHT) {
            SetFinished(true);
            if (std::abs(h - lineX) > ARRIVED) {
                m_car->DriveToCurrentLine();  // overshot: change again towards the same line
            } else {
                m_car->DriveAlign();
            }
        }
    }
    m_car->UpdateSteer(engine::math::Lerp(m_car->Steer(), steer, 0.5f));
}

bool PlayerChangeLaneAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
