/*
 * Computes angle and height from the total time and the starting position, not from the last
 * frame, so no drift builds up.
 */
#include "race/Spinner.h"

#include <cmath>

#include "engine/core/Time.h"

void Spinner::OnStart() { m_base = GetTransform().LocalPosition(); }

void Spinner::OnUpdate() {
    m_time += engine::Time::DeltaTime();
    GetTransform().SetLocalRotation(engine::math::AngleAxis(m_time * degreesPerSecond, engine::Vec3(0, 1, 0)));
    GetTransform().SetLocalPosition(m_base + engine::Vec3(0.0f, bobHeight * std::sin(m_time * bobRate), 0.0f));
}
