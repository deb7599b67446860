#include "ui/race/HealthIndicator.h"

#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

void HealthIndicator::OnStart() {
    m_healthRate = 1.0f;
    Game* game = Game::Current();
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
    m_tween.Kill();
    m_tween = engine::Tween::To<float>([this] { return m_healthRate; }, [this](float v) { Show(v); },
                                       m_car->Health() / Car::FULL_HEALTH, DRAIN_TIME)
                  .SetTarget(this)
                  .OnComplete([this] { m_tween = engine::Tween(); });
}

void HealthIndicator::OnPlayerRevive() {
    m_tween.Kill();
    m_tween = engine::Tween();
    Show(1.0f);
}

void HealthIndicator::Show(float rate) {
    m_healthRate = engine::math::Clamp01(rate);
    if (!ProgressImg) return;
    ProgressImg->SetFillAmount(m_healthRate);
    ProgressImg->colour = HealthColor.Evaluate(1.0f - m_healthRate);
}
