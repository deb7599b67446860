/*
 * Copies the collider's world pose onto the drawn object, skipping frames where either reference
 * is empty.
 */
#include "vehicles/WheelVisual.h"

#include "engine/core/GameObject.h"

void WheelVisual::OnUpdate() {
    if (!wheel || !visual) return;
    engine::Vec3 position;
    engine::Quat rotation;
    wheel->GetWorldPose(position, rotation);
    visual->GetTransform().SetPositionAndRotation(position, rotation);
}
