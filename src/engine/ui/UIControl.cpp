#include "engine/ui/UIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGraphic.h"

#include <cmath>

namespace engine {
namespace {

// The groups above allow interaction.
bool GroupsAllow(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const UIGroup* g = ui::FindExact<UIGroup>(*o);
        if (!g || !g->Enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreGroupsAbove) break;
    }
    return true;
}

}  // namespace

bool UIControl::LooksInteractable() const { return m_interactable && GroupsAllow(Object()); }

bool UIControl::IsInteractable() const { return LooksInteractable() && IsActiveAndEnabled(); }

UIGraphic* UIControl::TargetGraphic() const {
    if (UIGraphic* g = m_targetGraphic.Get()) return g;
    return GetComponent<UIGraphic>();
}

void UIControl::SetTargetGraphic(UIGraphic* graphic) { m_targetGraphic = Ref<UIGraphic>(graphic); }

Vec4 UIControl::TargetTint() const {
    if (!LooksInteractable()) return disabledTint;
    return IsPressed() ? pressedTint : normalTint;
}

float UIControl::TargetScale() const { return LooksInteractable() && IsPressed() ? pressedScale : 1.0f; }

void UIControl::SnapLook() {
    m_tint = TargetTint();
    m_scale = TargetScale();
    if (UIGraphic* g = TargetGraphic()) g->SetTint(m_tint);
    if (auto* r = ui::FindExact<UIElement>(Object())) r->SetVisualScale(m_scale);
}

void UIControl::OnEnable() { SnapLook(); }

void UIControl::OnUpdate() {
    const float k = 1.0f - std::exp(-LOOK_SPEED * Time::UnscaledDeltaTime());
    m_tint += (TargetTint() - m_tint) * k;
    m_scale += (TargetScale() - m_scale) * k;
    if (UIGraphic* g = TargetGraphic()) g->SetTint(m_tint);
    if (auto* r = ui::FindExact<UIElement>(Object())) r->SetVisualScale(m_scale);
}

void UIControl::OnDisable() {
    SetHeld(false);
    SetPointerInside(false);
}

void UIControl::OnCloned(const CloneMap& map) { map.Remap(m_targetGraphic); }

}  // namespace engine
