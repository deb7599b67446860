#pragma once
// Keeps a UI element over a point of the 3D world as the main camera sees
// it: the target object's position plus `worldOffset`, or `worldPoint` when
// there is no target. The element's pivot is placed there, moved by
// `screenOffset` (canvas units), at each layout. While the point is behind
// the camera (or the target is gone) the element is hidden: it stays active,
// so it comes back by itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class UIWorldFollow : public ComponentOf<UIWorldFollow> {
public:
    Ref<GameObject> target;
    Vec3 worldOffset{0.0f};
    Vec3 worldPoint{0.0f};
    Vec2 screenOffset{0.0f};

    // Places the element now; false when hidden.
    bool Apply();
    // Whether the element showed at the last placement.
    bool IsShown() const { return m_shown; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    bool m_shown = false;
};

}  // namespace engine
