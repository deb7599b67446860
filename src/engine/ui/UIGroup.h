#pragma once
// Opacity and interactivity for a whole subtree: every element under the
// group's object (and on it) is drawn with its alpha multiplied by the
// group's, and by every group above it. A group that is not interactable
// turns off the controls below it; one that does not block the pointer lets
// the pointer pass through its elements to whatever lies beneath.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class UIGroup final : public ComponentOf<UIGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
    // Ignores the groups above (starts a fresh opacity and interactivity).
    bool ignoreGroupsAbove = false;

    // The product of the enabled groups' alphas from `object` up.
    static float InheritedAlpha(const GameObject& object);
};

}  // namespace engine
