#pragma once
// The race's shared skid-mark renderer (one per race scene): every wheel's
// sampler lays its sections here. See SkidMarkTrail for the ring of sections.
#include "engine/core/Component.h"
#include "engine/render/SkidMarkTrail.h"

namespace engine {

class SkidMarks : public ComponentOf<SkidMarks> {
public:
    // See SkidMarkTrail::Add: returns the index to continue from next time.
    int AddSkidMark(const Vec3& position, const Vec3& normal, float intensity, int lastIndex) {
        return m_trail.Add(position, normal, intensity, lastIndex);
    }
    void Clear() { m_trail.Clear(); }
    const SkidMarkTrail& Trail() const { return m_trail; }

    void OnEnable() override;
    void OnDisable() override;

private:
    SkidMarkTrail m_trail;
};

// Lays one wheel's marks: fed once per physics step with the wheel's ground
// contact, it marks while the sideways slip exceeds `startSlip`, at the hit
// point moved ahead by twice the body's velocity times the step (so the mark
// lines up with the drawn wheel, which is a step ahead of the physics), with
// intensity three times the slip.
class SkidMarkSampler : public ComponentOf<SkidMarkSampler> {
public:
    float startSlip = 0.06f;
    Ref<SkidMarks> marks;  // the race's shared renderer

    // `grounded` false (wheel in the air) ends the current strip.
    void Record(bool grounded, const Vec3& hitPoint, const Vec3& hitNormal, float sidewaysSlip,
                const Vec3& bodyVelocity, float stepTime);
    int LastIndex() const { return m_lastIndex; }

private:
    int m_lastIndex = -1;
};

}  // namespace engine
