/*
 * Pairs a press on the pointer area with its release and turns the horizontal distance between
 * them into at most one step through MainScene's cars.
 */
#include "ui/menus/MainSceneInteractive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPointerArea.h"
#include "ui/menus/MainScene.h"

using namespace engine;

void MainSceneInteractive::OnCreate() {
    auto* area = Object().GetComponent<UIPointerArea>();
    if (!area) area = Object().AddComponent<UIPointerArea>();
    area->onPressed.AddListener(this, [this](const UIPointerEvent& e) { OnPointerDown(e.position); });
    area->onReleased.AddListener(this, [this](const UIPointerEvent& e) { OnPointerUp(e.position); });
}

void MainSceneInteractive::OnPointerDown(Vec2 position) {
    _isMouseDown = true;
    _mouseDownPos = Vec3(position, 0.0f);
}

void MainSceneInteractive::OnPointerUp(Vec2 position) {
    // A release whose press was not seen here has no start point to compare with.
    if (!_isMouseDown) return;
    _isMouseDown = false;
    if (!mainScene) return;
    // Pressed at x = 100, a release at 131 counts and one at 130 does not.
    if (_mouseDownPos.x < position.x - VALID_DIS) {
        mainScene->ShowLeftCar();
    } else if (_mouseDownPos.x > position.x + VALID_DIS) {
        mainScene->ShowRightCar();
    }
}
