/*
 * Turns the player car's damage and revive signals into two separate tweens, one for the bar's
 * fill and one for the red overlay. Both write through Show or ShowFlash, which clamp, store and
 * paint the value, so the stored value is where the next tween starts. Without a player car at
 * OnStart nothing is subscribed.
 */
#include "ui/race/HealthIndicator.h"

#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

void HealthIndicator::OnStart() {
    m_healthRate = 1.0f;
    RaceView* game = GameManager::Instance()->GetGame();
    m_car = game ? game->Player() : nullptr;
    if (!m_car) return;
    m_onDamage = m_car->OnDamage.Subscribe([this] { OnPlayerDamage(); });
    m_onRevive = m_car->OnRevive.Subscribe([this] { OnPlayerRevive(); });
}

void HealthIndicator::OnDestroy() {
    m_onDamage.Disconnect();
    m_onRevive.Disconnect();
}

void HealthIndicator::OnPlayerDamage() {
    if (!m_car) return;
    Flash();
    m_tween.Kill();
    // A hit during a drain continues from the rate on show: at 0.8, a hit that leaves half health
    // drains from 0.8 to 0.5.
    m_tween = engine::Tween::To<float>([this] { return m_healthRate; }, [this](float v) { Show(v); },
                                       m_car->Health() / Car::FULL_HEALTH, DRAIN_TIME)
                  .SetTarget(this)
                  .OnComplete([this] { m_tween = engine::Tween(); });
}

void HealthIndicator::OnPlayerRevive() {
    // A tween left running would write its old value over this reset.
    m_tween.Kill();
    m_tween = engine::Tween();
    m_flashTween.Kill();
    m_flashTween = engine::Tween();
    ShowFlash(0.0f);
    Show(1.0f);
}

void HealthIndicator::Flash() {
    m_flashTween.Kill();
    ShowFlash(FLASH_ALPHA);
    m_flashTween = engine::Tween::To<float>([this] { return m_flashAlpha; }, [this](float a) { ShowFlash(a); },
                                            0.0f, FLASH_TIME)
                       .SetTarget(this)
                       .OnComplete([this] { m_flashTween = engine::Tween(); });
}

void HealthIndicator::ShowFlash(float alpha) {
    m_flashAlpha = engine::math::Clamp01(alpha);
    if (FlashImg) FlashImg->colour.a = m_flashAlpha;
}

void HealthIndicator::Show(float rate) {
    m_healthRate = engine::math::Clamp01(rate);
    if (!ProgressImg) return;
    ProgressImg->SetFillAmount(m_healthRate);
    // The gradient is read by health lost, so a rate of 0.25 takes the colour at 0.75.
    ProgressImg->colour = HealthColor.Evaluate(1.0f - m_healthRate);
}
