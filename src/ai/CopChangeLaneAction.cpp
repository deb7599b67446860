/*
 * Steers the police car to a lane line fixed in Prepare, using a law it shares through static
 * methods. Update steers by head offset and heading, then only straightens once the head has
 * arrived, and picks the follow-up action by how far off it ended.
 */
#include "ai/CopChangeLaneAction.h"

#include "ai/LaneSteering.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarCop.h"

// Gives 45 at v = 20, 22.5 at v = 95 and 0 at v = 170.
float CopChangeLaneAction::Gain(float v) { return 45.0f + (v - 20.0f) / -150.0f * 45.0f; }

float CopChangeLaneAction::LaneSteer(const CarCop& car, float lineX, float a) {
    // At speed 20, a straight car with its head 1 right of the line gets -0.1 x 45 = -4.5.
    const float h = car.HeadX();
    return engine::math::Clamp((h - lineX) / -10.0f * Gain(car.Speed()) - 2.0f * a, -MAX_STEER, MAX_STEER);
}

// Negative once the head has passed the line, so an overshoot also counts as arrived.
float CopChangeLaneAction::Remaining(float headX, float lineX, int hDirection) {
    return hDirection == -1 ? headX - lineX : lineX - headX;
}

void CopChangeLaneAction::Prepare() {
    const int side = m_car->DrivingOnTrack();
    m_car->UpdateSteer(side == 1 ? -PREPARE_STEER : PREPARE_STEER);
    hDirection = -side;
    lineX = m_car->LineX();
}

void CopChangeLaneAction::Update() {
    const float a = LaneSteering::HeadingMeasure(*m_car);
    const float h = m_car->HeadX();
    float steer = LaneSteer(*m_car, lineX, a);
    if (Remaining(h, lineX, hDirection) < ARRIVED) {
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
    m_car->UpdateSteer(steer);
}

bool CopChangeLaneAction::Replace(const IAction& act) {
    (void)act;
    return true;
}
