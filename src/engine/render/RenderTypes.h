#pragma once
// Plain descriptions the renderer takes each frame: the camera, the scene's
// light and fog, and the local lights.
#include "engine/core/Math.h"

namespace engine {

// A perspective camera in the left-handed world: it looks along its
// rotation's +z with +y up, so +x is on the right of the screen.
struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec4 clearColour{0.55f, 0.75f, 0.95f, 1.0f};

    Vec3 Forward() const { return rotation * Vec3(0, 0, 1); }
    Mat4 View() const;
    Mat4 Projection(float aspect) const;
};

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

struct Fog {
    FogMode mode = FogMode::Linear;
    Vec3 colour{0.75f, 0.85f, 0.95f};
    float start = 40.0f;  // linear: fully clear before start, fully fog beyond end
    float end = 250.0f;
    float density = 0.01f;  // exponential modes

    // Share of the surface's own colour left at `distance` (1 = no fog).
    float Visibility(float distance) const;
};

// The sun and the sky: one directional light, hemisphere ambient light and fog.
struct Environment {
    Vec3 sunDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
    Vec3 sunColour{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    Vec3 ambientSky{0.55f, 0.6f, 0.7f};     // light from above
    Vec3 ambientGround{0.3f, 0.28f, 0.25f};  // light from below
    Fog fog;
};

enum class LocalLightType { Point, Spot };

struct LocalLight {
    LocalLightType type = LocalLightType::Point;
    Vec3 position{0.0f};
    Vec3 direction{0, 0, 1};  // spot lights
    Vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // no light beyond this distance
    float spotAngle = 50.0f;  // full cone angle, degrees
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;        // all GL draw calls of the frame, shadow pass included
    int shadowDrawCalls = 0;  // of which the shadow map's
    int instances = 0;        // meshes drawn
    int culled = 0;           // meshes outside the view, not drawn
    int triangles = 0;
    int localLights = 0;      // lights that shaded this frame
    int billboards = 0;
    int sceneWidth = 0;       // pixels the 3D scene was drawn at (the render scale's)
    int sceneHeight = 0;
};

}  // namespace engine
