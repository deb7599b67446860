#pragma once
// Turns its object about the vertical axis and lets it bob: the gems' idle
// animation. Runs on scaled time, so it stops while the race is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Spinner : public engine::ComponentOf<Spinner> {
public:
    float degreesPerSecond = 120.0f;
    float bobHeight = 0.12f;  // units up and down
    float bobRate = 2.5f;     // radians per second

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Vec3 m_base{0.0f};
    float m_time = 0.0f;
};
