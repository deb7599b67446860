#pragma once
// How long the player has left the screen alone: seconds of unscaled time
// since the last press, release, drag, pointer move or key. Decorations that
// only call for attention (the level button's pulse, a locked car's padlock)
// run while the player is about and settle once SETTLE_AFTER seconds pass
// untouched, so a garage left alone comes to rest and its window stops
// drawing; the next touch wakes them.
#include "engine/core/Math.h"

class PlayerIdle {
public:
    static constexpr float SETTLE_AFTER = 6.0f;  // five breaths of the level button

    // Call once a frame; true while the player counts as idle.
    bool Update();
    void Reset() { m_seconds = 0.0f; }

private:
    float m_seconds = 0.0f;
    engine::Vec2 m_pointer{0.0f};
};
