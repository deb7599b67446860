#pragma once
// The player car's health bar: a fill that drains to the car's health over
// 0.3 s after each hit, tinted along a gradient whose start is the colour of
// full health; a revive fills it again at once. Each hit also flashes the bar
// red, fading out over 0.4 s, so a crash is felt on screen at once.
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
    static constexpr float FLASH_TIME = 0.4f;
    static constexpr float FLASH_ALPHA = 0.75f;

    engine::Ref<engine::UIImage> ProgressImg;
    engine::Ref<engine::UIImage> FlashImg;  // over the whole bar, clear until a hit
    ColourGradient HealthColor;

    // Before the first frame: full, and listening to the player car.
    void OnStart() override;
    void OnDestroy() override;

    void OnPlayerDamage();
    void OnPlayerRevive();

    float HealthRate() const { return m_healthRate; }
    float FlashAlpha() const { return m_flashAlpha; }

private:
    void Show(float rate);
    void Flash();
    void ShowFlash(float alpha);

    float m_healthRate = 1.0f;
    float m_flashAlpha = 0.0f;
    engine::Tween m_tween;
    engine::Tween m_flashTween;
    CarPlayer* m_car = nullptr;
    Signal<>::Connection m_onDamage;
    Signal<>::Connection m_onRevive;
};
