#pragma once
// The progress bar to the finish: the bar grows from its left end with the
// player car's share of the road, and the cursor rides its right end.
// The bar's pivot is at its left end, and the cursor shares its parent and
// anchors, so that the cursor's x is the bar's x plus its width.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class UIElement;
}  // namespace engine

class DistanceIndicator : public engine::ComponentOf<DistanceIndicator> {
public:
    engine::Ref<engine::UIElement> SelfProgress;  // the bar
    engine::Ref<engine::UIElement> Cursor;        // the marker at its end

    // Once, when created: remembers the bar's full size and empties it.
    void OnCreate() override;
    // Before the first frame: the player car and the road's length.
    void OnStart() override;
    void OnUpdate() override;

    // `percent` is a fraction 0..1 of the road, clamped.
    void SetProgress(float percent);
    float Progress() const { return m_progress; }

private:
    engine::Vec2 m_defaultSize{0.0f};
    engine::Vec2 m_progressSize{0.0f};
    engine::Vec2 m_cursorPt{0.0f};
    engine::Ref<engine::GameObject> m_player;
    float m_length = 0.0f;
    float m_progress = 0.0f;
};
