#pragma once
// The floating reward label of a close pass ("+14"): made a child of the
// player car, it rises over the car, fades and removes itself.
#include <string>

#include "engine/core/Component.h"

class RewardLabel : public engine::ComponentOf<RewardLabel> {
public:
    float riseHeight = 2.5f;  // units risen over the lifetime
    float lifetime = 1.5f;    // seconds

    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }
    // 1 when shown, falling to 0 at the end of the lifetime.
    float Opacity() const { return m_opacity; }

    void OnStart() override;
    void OnUpdate() override;

private:
    std::string m_text;
    float m_age = 0.0f;
    float m_opacity = 1.0f;
    engine::Vec3 m_start{0.0f};
};
