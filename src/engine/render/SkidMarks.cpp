/*
 * Turns a wheel's contact data into mark sections, carrying the last returned index from step to
 * step so that successive sections join.
 */
#include "engine/render/SkidMarks.h"

#include "engine/render/RenderModule.h"

#include <cmath>

namespace engine {

void SkidMarks::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void SkidMarks::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

void SkidMarkSampler::Record(bool grounded, const Vec3& hitPoint, const Vec3& hitNormal, float sidewaysSlip,
                             const Vec3& bodyVelocity, float stepTime) {
    SkidMarks* target = marks.Get();
    const float slip = std::abs(sidewaysSlip);
    if (!target || !grounded || slip <= startSlip) {
        m_lastIndex = -1;
        return;
    }
    const Vec3 at = hitPoint + bodyVelocity * (2.0f * stepTime);
    // A slip of 0.1 gives intensity 0.3; from a third upward the trail clamps it to 1.
    m_lastIndex = target->AddSkidMark(at, hitNormal, slip * 3.0f, m_lastIndex);
}

}  // namespace engine
