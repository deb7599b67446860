#pragma once
// Two lights blinking in turn: after t1, l1 on for t2, then l2 on for t1, forever.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

class LightFlasher : public engine::ComponentOf<LightFlasher> {
public:
    LightFlasher() { MarkVisualOnly(); }
    float t1 = 0.5f;  // seconds
    float t2 = 0.5f;
    engine::Ref<engine::Light> l1;
    engine::Ref<engine::Light> l2;

    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override {
        map.Remap(l1);
        map.Remap(l2);
    }

private:
    engine::Routine Flash();
    void Set(float first, float second);
};
