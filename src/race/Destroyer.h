#pragma once
// Removes its object, or a named child, after a delay at creation or on
// request (from an animation event or a button).
#include <string>

#include "engine/core/Component.h"

class Destroyer : public engine::ComponentOf<Destroyer> {
public:
    bool destroyOnAwake = false;
    float awakeDestroyDelay = 0.0f;  // seconds
    bool findChild = false;
    std::string namedChild;  // name or slash path of a child

    void OnCreate() override;
    // Destroys the named child; nothing when it is missing.
    void DestroyNamedChild();
    // Hides the named child when it is shown.
    void HideNamedChild();
    void DestroySelf();
};
