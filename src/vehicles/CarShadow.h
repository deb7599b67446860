#pragma once
// A shadow that follows a car over flat ground: it stays at the terrain's
// height under the car and turns with the car's yaw only. At the highest
// quality level the renderer's shadows take over and it switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarShadow : public engine::ComponentOf<CarShadow> {
public:
    CarShadow() { MarkVisualOnly(); }
    static constexpr int SHADOW_MAP_QUALITY = 5;

    engine::Ref<engine::GameObject> playerRef;  // the followed car
    float terrainHeight = 0.0f;
    float shadowVerticalOffset = 0.0f;  // taken from the local position at start
    engine::Vec3 baseOffset{0.0f};

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(playerRef); }
    void ActivateShadow(bool active);
};
