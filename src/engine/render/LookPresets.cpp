/*
 * Holds one constant lighting preset per look and turns a look into scene state. Text goes through
 * FromName to a RoadLook, which Get maps to its preset; Apply then pushes ambient light and fog
 * into the shared RenderSettings and builds a sun object from the rest. The clear colour is not
 * applied here, so a caller reads it from Get.
 */
#include "engine/render/LookPresets.h"

#include "engine/core/GameObject.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Fog colours match the clear colour so the road fades into the sky.
const LookPreset DAY{{0.45f, -0.8f, 0.42f},
                     {1.0f, 0.95f, 0.85f},
                     0.95f,
                     {0.52f, 0.6f, 0.75f},
                     {0.36f, 0.32f, 0.27f},
                     {FogMode::Linear, {0.74f, 0.83f, 0.94f}, 70.0f, 260.0f, 0.0f},
                     {0.74f, 0.83f, 0.94f, 1.0f}};
const LookPreset DUSK{{-0.55f, -0.35f, 0.76f},
                      {1.0f, 0.62f, 0.38f},
                      0.9f,
                      {0.48f, 0.42f, 0.6f},
                      {0.34f, 0.24f, 0.22f},
                      {FogMode::Linear, {0.93f, 0.62f, 0.52f}, 50.0f, 220.0f, 0.0f},
                      {0.93f, 0.62f, 0.52f, 1.0f}};
// Exponential fog is set by the last number, 0.012, with both distances zero; the linear looks do
// the reverse.
const LookPreset NIGHT{{0.3f, -0.85f, 0.43f},
                       {0.45f, 0.55f, 0.85f},
                       0.35f,
                       {0.26f, 0.3f, 0.46f},
                       {0.1f, 0.1f, 0.15f},
                       {FogMode::Exponential, {0.06f, 0.08f, 0.16f}, 0.0f, 0.0f, 0.012f},
                       {0.06f, 0.08f, 0.16f, 1.0f}};

}  // namespace

const LookPreset& LookPresets::Get(RoadLook look) {
    switch (look) {
        case RoadLook::Day: return DAY;
        case RoadLook::Dusk: return DUSK;
        case RoadLook::Night: return NIGHT;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; day is the
    // fallback, as in Name.
    return DAY;
}

// The match is exact and case-sensitive: "dusk" is found, "Dusk" gives none.
std::optional<RoadLook> LookPresets::FromName(std::string_view name) {
    if (name == "day") return RoadLook::Day;
    if (name == "dusk") return RoadLook::Dusk;
    if (name == "night") return RoadLook::Night;
    return std::nullopt;
}

const char* LookPresets::Name(RoadLook look) {
    switch (look) {
        case RoadLook::Day: return "day";
        case RoadLook::Dusk: return "dusk";
        case RoadLook::Night: return "night";
    }
    return "day";
}

// Each call creates another sun, so a caller changing looks has to deal with the object returned
// earlier.
GameObject* LookPresets::Apply(RoadLook look) {
    const LookPreset& p = Get(look);
    RenderSettings::SetAmbient(p.ambientSky, p.ambientGround);
    RenderSettings::SetFog(p.fog);
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(math::LookRotation(p.sunDirection));
    auto* light = sun->AddComponent<DirectionalLight>();
    light->colour = p.sunColour;
    light->intensity = p.sunIntensity;
    return sun;
}

}  // namespace engine
