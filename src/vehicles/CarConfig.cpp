/*
 * Connects a car's authored parts to its own object, first by remapping references after cloning,
 * then by taking the rigid body on creation.
 */
#include "vehicles/CarConfig.h"

#include "engine/core/GameObject.h"

void CarConfig::OnCreate() {
    rigid = GetComponent<engine::RigidBody>();
    if (rigid && COM) rigid->SetCenterOfMass(COM->GetTransform().LocalPosition());
}

// Every reference field needs a line here; one left out would not be moved onto the clone's own
// part.
void CarConfig::OnCloned(const engine::CloneMap& map) {
    map.Remap(rigid);
    map.Remap(COM);
    for (AxleInfo& axle : axleInfos) {
        map.Remap(axle.leftCollider);
        map.Remap(axle.rightCollider);
    }
    map.Remap(FrontWheelPos);
    map.Remap(PaintableBody);
    map.Remap(HeadLights);
    map.Remap(EngineSound);
    for (auto& s : CopStartSounds) map.Remap(s);
    map.Remap(CopEndSound);
    map.Remap(SpecialLights);
    map.Remap(SpecialSound);
    map.Remap(SpecialEffects);
    map.Remap(RunningSoundIdle);
    map.Remap(RunningSoundLow);
    map.Remap(RunningSoundHigh);
}
