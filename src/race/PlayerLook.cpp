#include "race/PlayerLook.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "progression/TemplateManager.h"
#include "race/CarPaint.h"

using engine::Vec3;

namespace {

// Plain traffic colours, far enough apart that any paint is far from one of them.
const Vec3 TRAFFIC_PAINTS[] = {{0.9f, 0.9f, 0.92f}, {0.2f, 0.45f, 0.8f}, {0.8f, 0.25f, 0.2f}, {0.15f, 0.7f, 0.35f}};

}  // namespace

void PlayerLook::Apply(engine::GameObject& car) {
    if (!car.FindChild(MARKER)) AddLight(car);
    if (!car.FindChild(RING)) AddRing(car);
}

void PlayerLook::AddLight(engine::GameObject& car) {
    engine::GameObject* marker = engine::GameObject::Create(MARKER, &car);
    marker->GetTransform().SetLocalPosition(Vec3(0.0f, GLOW_HEIGHT, 0.0f));
    auto* light = marker->AddComponent<engine::Light>();
    light->type = engine::LocalLightType::Point;
    light->colour = GLOW;
    light->intensity = GLOW_INTENSITY;
    light->range = GLOW_RANGE;
}

// An oval band around the car on the road, brightest along its middle and
// fading to both edges; additive and unlit, so it reads on day asphalt and
// at night alike, and casts nothing.
void PlayerLook::AddRing(engine::GameObject& car) {
    constexpr int SEGMENTS = 40;
    constexpr float EDGES[3] = {-0.5f, 0.0f, 0.5f};  // of the band's thickness; alpha 0, 1, 0
    auto mesh = std::make_shared<engine::MeshData>();
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a = static_cast<float>(i) / SEGMENTS * 2.0f * engine::math::PI;
        const Vec3 out(std::sin(a), 0.0f, std::cos(a));
        for (int e = 0; e < 3; ++e) {
            const float grow = EDGES[e] * RING_THICKNESS;
            mesh->positions.push_back(
                Vec3((RING_HALF_WIDTH + grow) * out.x, RING_HEIGHT, (RING_HALF_LENGTH + grow) * out.z));
            mesh->normals.push_back(Vec3(0.0f, 1.0f, 0.0f));
            mesh->colours.push_back(engine::Vec4(RING_COLOUR, e == 1 ? 1.0f : 0.0f));
        }
    }
    for (int i = 0; i < SEGMENTS; ++i) {
        const auto here = static_cast<std::uint32_t>(i * 3);
        const auto next = static_cast<std::uint32_t>(((i + 1) % SEGMENTS) * 3);
        for (std::uint32_t e = 0; e < 2; ++e) {  // each side of the band, facing up
            mesh->indices.insert(mesh->indices.end(), {here + e, next + e, here + e + 1});
            mesh->indices.insert(mesh->indices.end(), {here + e + 1, next + e, next + e + 1});
        }
    }
    engine::Material material;
    material.blend = engine::BlendMode::Additive;
    material.lit = false;
    material.castsShadow = false;
    material.queue = -5;  // with the blob shadows and skid marks, under other glows
    engine::GameObject* ring = engine::GameObject::Create(RING, &car);
    ring->AddComponent<engine::MeshRenderer>(mesh, material);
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
