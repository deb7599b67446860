/*
 * Keeps a list of enabled cameras, picks the main one and converts points between the world and
 * the viewport. OnEnable and OnDisable keep that list and the render module in step. Both
 * conversions start from a fresh View() and use the aspect last set.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
// Cameras between OnEnable and OnDisable, in the order they were enabled:
// the main camera is found without searching the scene.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    if (RenderModule* module = RenderModule::Find()) return module->MainCamera();
    // Without a render module the earliest enabled camera with the tag wins, else the earliest
    // enabled; null when none is.
    Camera* first = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (c->Object().CompareTag(MAIN_TAG)) return c;
        if (!first) first = c;
    }
    return first;
}

CameraView Camera::View() const {
    CameraView v;
    const Transform& t = GetTransform();
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.clearColour = clearColour;
    return v;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const CameraView v = View();
    const Vec4 clip = v.Projection(m_aspect) * v.View() * Vec4(world, 1.0f);
    const float depth = glm::dot(world - v.position, v.Forward());
    // In the camera's own plane w is near zero and the divide would blow up, so x and y fall back
    // to the view's centre.
    if (std::abs(clip.w) < 1e-6f) return Vec3(0.5f, 0.5f, depth);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const CameraView v = View();
    // Half the view's height at distance z: 60 degrees at z = 10 gives tan(30) x 10, about 5.77.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
    const float halfWidth = halfHeight * m_aspect;
    const Vec3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
    return v.position + v.rotation * local;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

}  // namespace engine
