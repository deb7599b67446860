/*
 * Keeps a logical state, `m_on`, apart from the drawn one, `m_shown`. SetIsOn changes the first
 * and the checkmark at once, while OnUpdate lets the knob and colour catch up through ShowState.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGraphic.h"

#include <cmath>

namespace engine {

void UIToggle::SetIsOn(bool on, bool notify) {
    if (on == m_on) return;
    m_on = on;
    if (GameObject* mark = checkmark.Get()) mark->SetActive(on);
    if (notify) onValueChanged.Invoke(on);
}

void UIToggle::OnClicked(const UIPointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_on);
}

void UIToggle::OnEnable() {
    UIControl::OnEnable();
    if (GameObject* mark = checkmark.Get()) mark->SetActive(m_on);
    // A blend of 1 jumps straight to the state, so an enabled toggle doesn't start by sliding.
    ShowState(1.0f);
}

void UIToggle::OnUpdate() {
    UIControl::OnUpdate();
    // The exponential makes the easing independent of frame rate: two half-length frames cover the
    // same distance as one full frame.
    ShowState(1.0f - std::exp(-LOOK_SPEED * 0.6f * Time::UnscaledDeltaTime()));
}

void UIToggle::ShowState(float blend) {
    const float target = m_on ? 1.0f : 0.0f;
    m_shown += (target - m_shown) * blend;
    // Easing alone only gets ever closer, so the last thousandth is snapped.
    if (std::abs(target - m_shown) < 1e-3f) m_shown = target;
    if (UIElement* k = knob.Get()) k->SetAnchoredX(knobOffX + (knobOnX - knobOffX) * m_shown);
    if (useColours) {
        if (UIGraphic* g = TargetGraphic()) g->colour = offColour + (onColour - offColour) * m_shown;
    }
}

void UIToggle::OnCloned(const CloneMap& map) {
    UIControl::OnCloned(map);
    map.Remap(checkmark);
    map.Remap(knob);
}

}  // namespace engine
