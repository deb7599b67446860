/*
 * Re-places a car's shadow on each update, using the offset captured in OnStart; without a
 * followed car the shadow stays as it is.
 */
#include "vehicles/CarShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

using engine::Vec3;

void CarShadow::OnEnable() {
    if (engine::RenderSettings::QualityLevel() == SHADOW_MAP_QUALITY) Object().SetActive(false);
}

void CarShadow::OnStart() {
    baseOffset = GetTransform().LocalPosition();
    shadowVerticalOffset = baseOffset.y;
}

void CarShadow::OnUpdate() {
    const engine::GameObject* car = playerRef.Get();
    if (!car) return;
    const engine::Transform& carTransform = car->GetTransform();
    const float carY = carTransform.Position().y;
    // Cancels the rise of the car it hangs from: carY 1.2, terrain 0 and offset 0.05 give a local
    // y of -1.15.
    GetTransform().SetLocalPosition(Vec3(baseOffset.x, -(carY - terrainHeight - shadowVerticalOffset), baseOffset.z));
    GetTransform().SetRotation(engine::math::AngleAxis(carTransform.EulerAngles().y, Vec3(0, 1, 0)));
}

void CarShadow::ActivateShadow(bool active) { Object().SetActive(active); }
