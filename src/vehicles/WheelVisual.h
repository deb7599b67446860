#pragma once
// Puts a car's drawn wheel where its wheel collider says it is, each frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

class WheelVisual : public engine::ComponentOf<WheelVisual> {
public:
    WheelVisual() { MarkVisualOnly(); }
    engine::Ref<engine::WheelCollider> wheel;
    engine::Ref<engine::GameObject> visual;

    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override {
        map.Remap(wheel);
        map.Remap(visual);
    }
};
