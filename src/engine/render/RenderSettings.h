#pragma once
// The look of the current scene that belongs to no one object: hemisphere
// ambient light, fog, the clear colour used without a camera, and the quality
// level. Scene builders set these; the render module reads them each frame.
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderSettings {
public:
    static constexpr int DEFAULT_QUALITY = 4;

    static Vec3 AmbientSky();
    static Vec3 AmbientGround();
    static void SetAmbient(const Vec3& sky, const Vec3& ground);
    static const Fog& GetFog();
    static void SetFog(const Fog& fog);
    // 0 (lowest) to 5; see Renderer for what each level changes.
    static int QualityLevel();
    static void SetQualityLevel(int level);
    // Back to the defaults (done before a scene is built).
    static void Reset();
};

}  // namespace engine
