#include "race/PlayerLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "race/CarPaint.h"

void PlayerLook::Apply(engine::GameObject& car) {
    CarPaint::Apply(car, PAINT);
    if (car.FindChild(MARKER)) return;
    engine::GameObject* marker = engine::GameObject::Create(MARKER, &car);
    marker->GetTransform().SetLocalPosition(engine::Vec3(0.0f, GLOW_HEIGHT, 0.0f));
    auto* light = marker->AddComponent<engine::Light>();
    light->type = engine::LocalLightType::Point;
    light->colour = GLOW;
    light->intensity = GLOW_INTENSITY;
    light->range = GLOW_RANGE;
}
