#include "race/PlayerLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "progression/TemplateManager.h"
#include "race/CarPaint.h"

using engine::Vec3;

namespace {

// Plain traffic colours, far enough apart that any paint is far from one of them.
const Vec3 TRAFFIC_PAINTS[] = {{0.9f, 0.9f, 0.92f}, {0.2f, 0.45f, 0.8f}, {0.8f, 0.25f, 0.2f}, {0.15f, 0.7f, 0.35f}};

}  // namespace

void PlayerLook::Apply(engine::GameObject& car) {
    if (car.FindChild(MARKER)) return;
    engine::GameObject* marker = engine::GameObject::Create(MARKER, &car);
    marker->GetTransform().SetLocalPosition(Vec3(0.0f, GLOW_HEIGHT, 0.0f));
    auto* light = marker->AddComponent<engine::Light>();
    light->type = engine::LocalLightType::Point;
    light->colour = GLOW;
    light->intensity = GLOW_INTENSITY;
    light->range = GLOW_RANGE;
}

void PlayerLook::Apply(engine::GameObject& car, const Templates& templates, std::size_t playerTemplate) {
    Apply(car);
    Vec3 player;
    if (!RowPaint(playerTemplate, player)) return;
    const Vec3 substitute = TrafficPaintFor(player);
    for (const auto& tpl : templates) {
        if (tpl) CarPaint::RepaintNear(*tpl, player, NEAR_PAINT, LOOK_SHARE, substitute);
    }
}

bool PlayerLook::RowPaint(std::size_t index, Vec3& paint) {
    const auto& rows = TemplateManager::Instance().carPrefabTpls.dataArray;
    if (index >= rows.size() || rows[index].Paint.size() != 3) return false;
    paint = Vec3(rows[index].Paint[0], rows[index].Paint[1], rows[index].Paint[2]);
    return true;
}

Vec3 PlayerLook::TrafficPaintFor(const Vec3& player) {
    for (const Vec3& paint : TRAFFIC_PAINTS) {
        if (glm::distance(paint, player) >= NEAR_PAINT * 2.0f) return paint;
    }
    return TRAFFIC_PAINTS[0];
}
