/*
 * Lifts a label from the local position it has at its start, fades it over the second half of its
 * lifetime, then destroys its object.
 */
#include "race/RewardLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"

void RewardLabel::SetText(const std::string& text) {
    m_text = text;
    if (auto* shown = Object().GetComponentInChildren<engine::UIText>(true)) shown->SetText(text);
}

void RewardLabel::OnStart() { m_start = GetTransform().LocalPosition(); }

void RewardLabel::OnUpdate() {
    m_age += engine::Time::DeltaTime();
    const float t = engine::math::Clamp01(m_age / lifetime);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad: quick rise, slow stop
    GetTransform().SetLocalPosition(m_start + engine::Vec3(0.0f, riseHeight * eased, 0.0f));
    // With a lifetime of 1.5 s, an age of 1.125 s gives t = 0.75 and opacity 0.5.
    m_opacity = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f;
    if (auto* group = GetComponent<engine::UIGroup>()) group->alpha = m_opacity;
    if (m_age >= lifetime) engine::GameObject::Destroy(&Object());
}
