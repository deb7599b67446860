#pragma once
// An on/off switch. A click flips it and raises `onValueChanged` with the
// new value. What shows the state, each optional:
//   checkmark   an object shown while on
//   knob        an element slid between `knobOffX` and `knobOnX` (anchored x)
//   colours     the target graphic's colour set to `offColour` / `onColour`
// The knob and colour ease to the state in real time.
#include "engine/core/Ref.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIControl.h"

namespace engine {

class GameObject;
class UIElement;

class UIToggle : public UIComponentOf<UIToggle, UIControl> {
public:
    UIEvent<bool> onValueChanged;

    Ref<GameObject> checkmark;
    Ref<UIElement> knob;
    float knobOffX = 0.0f;
    float knobOnX = 0.0f;
    bool useColours = false;
    Vec4 offColour{0.55f, 0.58f, 0.65f, 1.0f};
    Vec4 onColour{0.30f, 0.80f, 0.45f, 1.0f};

    bool IsOn() const { return m_on; }
    // Sets the state; raises onValueChanged only when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void OnClicked(const UIPointerEvent& event) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowState(float blend);

    bool m_on = false;
    float m_shown = 0.0f;  // 0 off .. 1 on, as drawn
};

}  // namespace engine
