/*
 * Turns a camera into left-handed view and projection matrices, with depth in OpenGL's -1 to 1
 * range, and fog settings into the share of surface colour left at a distance.
 */
#include "engine/render/RenderTypes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Mat4 CameraView::View() const {
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    const Vec3 up = rotation * Vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward, up);
}

Mat4 CameraView::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-3f), nearClip, farClip);
}

float Fog::Visibility(float distance) const {
    switch (mode) {
        case FogMode::None: return 1.0f;
        case FogMode::Linear:
            // With start 40 and end 250, distance 145 gives 105 / 210 = 0.5. An end not beyond
            // start becomes a hard step at start, avoiding division by zero.
            return end > start ? std::clamp((end - distance) / (end - start), 0.0f, 1.0f) : (distance < start ? 1.0f : 0.0f);
        case FogMode::Exponential: return std::exp(-density * distance);
        case FogMode::ExponentialSquared: return std::exp(-(density * distance) * (density * distance));
    }
    return 1.0f;
}

}  // namespace engine
