/*
 * Switches an object between a looping scale pulse and rest as the player becomes active or idle.
 * m_settled records the current state, so OnUpdate starts a tween only on a change.
 */
#include "ui/menus/AttentionPulse.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

using namespace engine;

// The pulse starts at the next update, with the settings as they are then.
void AttentionPulse::OnEnable() {
    m_idle.Reset();
    m_settled = true;
}

void AttentionPulse::OnDisable() {
    m_tween.Kill();
    GetTransform().SetLocalScale(Vec3(1.0f));
}

void AttentionPulse::OnUpdate() {
    const bool idle = m_idle.Update();
    if (idle && !m_settled) Settle();
    else if (!idle && m_settled) Play();
}

void AttentionPulse::Play() {
    m_settled = false;
    m_tween.Kill();
    // The yoyo returns to the scale it started from, so an interrupted settle must not become the
    // new resting size.
    GetTransform().SetLocalScale(Vec3(1.0f));
    m_tween = Tween::Scale(GetTransform(), scale, halfPeriod)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
}

void AttentionPulse::Settle() {
    m_settled = true;
    m_tween.Kill();
    m_tween = Tween::Scale(GetTransform(), 1.0f, SETTLE_TIME).SetEase(Ease::OutSine);
}
