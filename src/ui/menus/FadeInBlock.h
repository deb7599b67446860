#pragma once
// A window's backdrop: each time it is shown it fades from clear to its
// authored opacity over 0.5 s of real time (so it also fades in while a
// race is paused).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class FadeInBlock : public engine::ComponentOf<FadeInBlock> {
public:
    static constexpr float FADE_TIME = 0.5f;  // real seconds

    void OnCreate() override;
    void OnEnable() override;

    float AuthoredOpacity() const { return m_opacity; }

private:
    float m_opacity = 1.0f;
    engine::Tween m_fade;
};
