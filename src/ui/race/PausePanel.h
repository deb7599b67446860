#pragma once
// The pause panel over a paused race: its content slides in from the left
// on real time (the race's time stands still), with continue, restart and
// garage buttons. Continuing raises OnHide, which the HUD answers by
// resuming the race, and hides the panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/Signal.h"

namespace engine {
class UIButton;
class UIElement;
}  // namespace engine

class PausePanel : public engine::ComponentOf<PausePanel> {
public:
    static constexpr float SLIDE_TIME = 0.5f;

    Signal<> OnHide;
    engine::Ref<engine::UIElement> Content;
    engine::Ref<engine::UIButton> continueBtn;
    engine::Ref<engine::UIButton> restartBtn;
    engine::Ref<engine::UIButton> menuBtn;

    // Once, when created: remembers where the content rests and binds the buttons.
    void OnCreate() override;
    // Each time it is shown: slides the content in.
    void OnEnable() override;

    void OnContinueClick();
    void OnRestartClick();
    void OnMenuClick();

    bool IsShown() const;

private:
    engine::Vec2 m_origPt{0.0f};
    engine::Tween m_slide;
};
