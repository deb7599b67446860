/*
 * Works out how a control should look from its state and eases the drawn look toward it. The
 * control's own flag and the groups above it decide whether it looks interactable; that and the
 * pressed state give a target tint, content tint and scale. Enabling jumps straight to those
 * targets, while each update closes part of the gap and pushes the result to the target graphic
 * and the element's visual scale.
 */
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
        // A disabled group neither blocks the control nor ends the walk.
        if (!g || !g->Enabled()) continue;
        if (!g->interactable) return false;
        // Tested after the group's own flag, so a group that shuts out those above can still block
        // its own subtree.
        if (g->ignoreGroupsAbove) break;
    }
    return true;
}

// Tints the graphics under `object` down to, not into, the objects of other controls.
void TintContent(GameObject& object, const UIGraphic* face, Vec4 tint) {
    for (GameObject* child : object.Children()) {
        // Skips the whole branch, not just this object, because the recursion below is skipped
        // with it.
        if (child->GetComponent<UIControl>()) continue;
        for (UIGraphic* g : child->GetComponents<UIGraphic>()) {
            // The face may itself lie below the control; it already carries the state tint, which
            // this would overwrite.
            if (g != face) g->SetTint(tint);
        }
        TintContent(*child, face, tint);
    }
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

Vec4 UIControl::TargetContentTint() const { return LooksInteractable() ? Vec4(1.0f) : disabledContentTint; }

void UIControl::SnapLook() {
    m_tint = TargetTint();
    m_contentTint = TargetContentTint();
    m_scale = TargetScale();
    ApplyLook();
    TintContent(Object(), TargetGraphic(), m_contentTint);
}

void UIControl::ApplyLook() {
    if (UIGraphic* g = TargetGraphic()) g->SetTint(m_tint);
    if (auto* r = ui::FindExact<UIElement>(Object())) r->SetVisualScale(m_scale);
}

void UIControl::OnEnable() { SnapLook(); }

// The content is walked only while its tint moves.
void UIControl::OnUpdate() {
    // Exponential easing gives the same speed at any frame rate and cannot overshoot: a 1/60 s
    // frame gives k = 1 - e^-0.3, about 0.26, and a very long one approaches 1.
    const float k = 1.0f - std::exp(-LOOK_SPEED * Time::UnscaledDeltaTime());
    m_tint += (TargetTint() - m_tint) * k;
    m_scale += (TargetScale() - m_scale) * k;
    ApplyLook();
    const Vec4 content = TargetContentTint();
    if (m_contentTint == content) return;
    const Vec4 step = (content - m_contentTint) * k;
    // Easing alone would only creep closer, so the last 0.001 is jumped; the equality test above
    // can then end the walks.
    m_contentTint = glm::length(content - m_contentTint) < 1e-3f ? content : m_contentTint + step;
    TintContent(Object(), TargetGraphic(), m_contentTint);
}

void UIControl::OnDisable() {
    // A control disabled in the middle of a press must not keep its held state.
    SetHeld(false);
    SetPointerInside(false);
}

void UIControl::OnCloned(const CloneMap& map) { map.Remap(m_targetGraphic); }

}  // namespace engine
