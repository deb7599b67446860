#pragma once
// Shared look of the controls (buttons, toggles, text inputs): a target
// graphic tinted for the normal, pressed and disabled states, what it holds
// (a label, an icon: the graphics below it that no other control owns)
// dimmed with it while disabled, and a pressed scale that gives a button a
// little push. The look eases to its state in
// real time (it also moves while the game is paused).
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIPointerTarget.h"

namespace engine {

class UIGraphic;

class UIControl : public UIPointerTarget {
public:
    static constexpr float LOOK_SPEED = 18.0f;  // 1/s: how fast the look closes in on its state

    Vec4 normalTint{1.0f};
    Vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    Vec4 disabledTint{0.62f, 0.62f, 0.62f, 0.7f};
    Vec4 disabledContentTint{0.8f, 0.8f, 0.8f, 0.55f};
    float pressedScale = 0.95f;

    bool IsInteractable() const override;
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool InteractableSelf() const { return m_interactable; }

    // Tinted by the look; the image on the same object unless set.
    UIGraphic* TargetGraphic() const;
    void SetTargetGraphic(UIGraphic* graphic);

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

protected:
    // Jumps to the state's look (so an element shown for the first time does not ease in).
    void SnapLook();

private:
    // Interactable as far as the control and the groups above go.
    bool LooksInteractable() const;
    Vec4 TargetTint() const;
    Vec4 TargetContentTint() const;
    void ApplyLook();
    float TargetScale() const;

    bool m_interactable = true;
    Ref<UIGraphic> m_targetGraphic;
    Vec4 m_tint{1.0f};
    Vec4 m_contentTint{1.0f};
    float m_scale = 1.0f;
};

}  // namespace engine
