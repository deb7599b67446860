#pragma once
// Feeds one wheel's skid-mark sampler: each physics step it hands the
// sampler the wheel's last ground contact and the car body's velocity. Added
// to the wheel's object by the player car (InitSkidmarks).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SkidMarks.h"

class WheelSkidmarks : public engine::ComponentOf<WheelSkidmarks> {
public:
    WheelSkidmarks() { MarkVisualOnly(); }
    // Adds the sampler beside this component, laying marks in `marks` (none: no marks).
    void Bind(engine::WheelCollider* wheel, engine::RigidBody* body, engine::SkidMarks* marks);
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::WheelCollider> m_wheel;
    engine::Ref<engine::RigidBody> m_body;
    engine::Ref<engine::SkidMarkSampler> m_sampler;
};
