#pragma once
// The garage's 3D display: a row of car models, one per car row in id
// order, and the main camera, which glides from car to car (0.5 s, in-out
// sine) keeping the offset it had from the first car at start. The car
// shown is the garage's current car; browsing sets it with origin 1, and
// "showCar" from the other views (the car list, an unlock) moves the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}
class GarageCar;

class MainScene : public engine::ComponentOf<MainScene> {
public:
    static constexpr int ORIGIN = 1;            // "showCar" origin of the display's own changes
    static constexpr int MAX_CARS = 14;         // reachable by browsing
    static constexpr float GLIDE_TIME = 0.5f;   // seconds

    std::vector<engine::Ref<GarageCar>> Cars;  // position id - 1
    // Degrees across the camera's view kept on every screen shape (a tall
    // phone sees more above and below, not a bigger car); 0 leaves the
    // camera's own field of view.
    float horizontalFieldOfView = 0.0f;

    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    void ShowLeftCar();
    void ShowRightCar();

    int CurrentCarId() const { return m_currentCarId; }
    GarageCar* CurrentCar() const { return m_currentCar.Get(); }
    GarageCar* TargetCar() const { return m_targetCar.Get(); }

private:
    void ShowCar(bool tween);
    void TurnSpotLightsOn();
    void OnShowCarChanged(int origin);

    engine::Vec3 m_cameraOffset{0.0f};
    engine::Ref<engine::Camera> m_camera;
    int m_currentCarId = 1;
    engine::Ref<GarageCar> m_currentCar;
    engine::Ref<GarageCar> m_targetCar;
    engine::Tween m_glide;
};
