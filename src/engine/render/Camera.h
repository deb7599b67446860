#pragma once
// A perspective camera on a scene object. It looks along its object's
// forward (+z) with the object's up, in the left-handed world: +x shows on the
// right. The main camera is the enabled camera tagged "MainCamera", else the
// first enabled one.
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* MAIN_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec4 clearColour{0.55f, 0.75f, 0.95f, 1.0f};

    static Camera* Main();

    CameraView View() const;
    // Width over height of what it draws into (the window; kept up to date by the render module).
    float Aspect() const { return m_aspect; }
    void SetAspect(float aspect) { m_aspect = aspect; }

    // x and y in [0, 1] from the bottom-left of the view; z is the distance
    // along the view direction (negative behind the camera).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_aspect = 540.0f / 960.0f;
};

}  // namespace engine
