#pragma once
// A call to action: its object's scale breathes out to `scale` and back,
// `halfPeriod` seconds each way, while the player is about. Once the player
// has been idle for PlayerIdle::SETTLE_AFTER seconds it eases back to its
// resting size and stops; the next touch starts it again.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "ui/menus/PlayerIdle.h"

class AttentionPulse : public engine::ComponentOf<AttentionPulse> {
public:
    static constexpr float SETTLE_TIME = 0.3f;  // seconds back to the resting size

    float scale = 1.04f;
    float halfPeriod = 0.6f;

    AttentionPulse() = default;
    // A clone keeps the settings, never the running pulse.
    AttentionPulse(const AttentionPulse& other)
        : ComponentOf(other), scale(other.scale), halfPeriod(other.halfPeriod) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    // Whether it is at rest (settled, or not started yet).
    bool Settled() const { return m_settled; }

private:
    void Play();
    void Settle();

    engine::Tween m_tween;
    PlayerIdle m_idle;
    bool m_settled = false;
};
