#pragma once
// Speed lines: thin white streaks that fly out from the road's vanishing
// point towards the screen's edges once the player car is faster than
// FROM_SPEED, stronger up to FULL_SPEED. Each streak runs along a fixed ray
// with a fixed phase, so the picture is the same on every run; only the
// player car's speed sets their strength. It only shows, so headless runs
// skip it; the start screen's race has none.
//
// Lifecycle:
//   OnUpdate  each frame: advance the streaks' phases, move each along its
//             ray, set its opacity from the speed and its phase.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class SpeedStreaks : public engine::ComponentOf<SpeedStreaks> {
public:
    static constexpr int COUNT = 16;
    static constexpr float FROM_SPEED = 26.0f;  // metres per second
    static constexpr float FULL_SPEED = 45.0f;
    static constexpr float MAX_ALPHA = 0.45f;
    static constexpr float LIFE = 0.4f;          // seconds a streak takes from its start to the edge
    static constexpr float NEAR = 260.0f;        // canvas units from the vanishing point where a streak starts
    static constexpr float FAR = 620.0f;         // and where it ends
    static constexpr float SMOOTH_TIME = 0.3f;   // seconds the strength takes to follow the speed

    std::array<engine::Ref<engine::UIImage>, COUNT> streaks;

    SpeedStreaks() { MarkVisualOnly(); }

    // The streaks under the HUD canvas `hud`, behind its widgets; null for the start screen's race.
    static SpeedStreaks* Build(engine::GameObject& hud, bool loginScene);
    // 0 below FROM_SPEED, 1 from FULL_SPEED on.
    static float Strength(float speed);

    void OnUpdate() override;

private:
    void Place(int i, float phase, float alpha);

    float m_time = 0.0f;
    float m_strength = 0.0f;
    float m_strengthVelocity = 0.0f;
};
