#pragma once
// The player car's health bar: a fill that drains to the car's health over
// 0.3 s after each hit, tinted along a gradient whose start is the colour of
// full health; a revive fills it again at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"
#include "ui/theme/ColourGradient.h"

namespace engine {
class UIImage;
}
class CarPlayer;

class HealthIndicator : public engine::ComponentOf<HealthIndicator> {
public:
    static constexpr float DRAIN_TIME = 0.3f;

    engine::Ref<engine::UIImage> ProgressImg;
    ColourGradient HealthColor;

    // Before the first frame: full, and listening to the player car.
    void OnStart() override;
    void OnDestroy() override;

    void OnPlayerDamage();
    void OnPlayerRevive();

    float HealthRate() const { return m_healthRate; }

private:
    void Show(float rate);

    float m_healthRate = 1.0f;
    engine::Tween m_tween;
    CarPlayer* m_car = nullptr;
    Signal<>::Connection m_onDamage;
    Signal<>::Connection m_onRevive;
};
