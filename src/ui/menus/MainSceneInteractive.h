#pragma once
// Swipes over the garage display: a release more than VALID_DIS screen
// pixels to the right of its press shows the car to the left, one more than
// VALID_DIS to the left shows the car to the right; shorter moves do
// nothing. Put it on an element with a UIPointerArea (added if missing).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MainScene;

class MainSceneInteractive : public engine::ComponentOf<MainSceneInteractive> {
public:
    static constexpr float VALID_DIS = 30.0f;  // screen pixels

    engine::Ref<MainScene> mainScene;

    void OnCreate() override;

    // Screen positions of the press and of the release.
    void OnPointerDown(engine::Vec2 position);
    void OnPointerUp(engine::Vec2 position);

private:
    bool _isMouseDown = false;
    engine::Vec3 _mouseDownPos{0.0f};
    int _currentCarIdx = 0;
};
