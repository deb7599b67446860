#pragma once
// The look of the current scene that belongs to no one object: hemisphere
// ambient light, fog, the clear colour used without a camera, and the quality
// level. Scene builders set these; the render module reads them each frame.
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderSettings {
public:
    static constexpr int DEFAULT_QUALITY = 4;
    static constexpr float MIN_RENDER_SCALE = 0.25f;
    // A phone-sized scene: 540 x 960 pixels, whatever the screen's density.
    static constexpr int PHONE_PIXEL_BUDGET = 540 * 960;

    static Vec3 AmbientSky();
    static Vec3 AmbientGround();
    static void SetAmbient(const Vec3& sky, const Vec3& ground);
    static const Fog& GetFog();
    static void SetFog(const Fog& fog);
    // 0 (lowest) to 5; see Renderer for what each level changes.
    static int QualityLevel();
    static void SetQualityLevel(int level);
    // The share of the window's pixels, along each side, that the 3D scene is
    // drawn at (then scaled up to the window; the interface always draws at
    // full resolution): 1 (the default) down to MIN_RENDER_SCALE.
    static float RenderScale();
    static void SetRenderScale(float scale);
    // The most pixels the 3D scene is drawn at before the render scale
    // applies (0: no limit). A screen with more is drawn at a lower scale so
    // that it starts near the budget; the interface stays at full density.
    // Phones and the browser default to PHONE_PIXEL_BUDGET, the desktop to 0.
    static int PixelBudget();
    static void SetPixelBudget(int pixels);
    // The most device pixels per layout pixel that the window is drawn at
    // (0: the screen's own density). Auto quality's last resort on a slow
    // high-density screen: the browser then draws its canvas at that
    // density and lets the page scale it up; elsewhere it changes nothing.
    static float DensityCap();
    static void SetDensityCap(float density);
    // The scale the 3D scene of a `width` x `height` window is drawn at: the
    // render scale times the budget's share of the window (at most 1).
    static float SceneScale(int width, int height);
    // Whether the environment pins the quality level or the render scale
    // (KESTROVA_QUALITY, KESTROVA_RENDER_SCALE): setting them then changes nothing.
    static bool QualityPinned();
    static bool RenderScalePinned();
    // Back to the defaults (done before a scene is built).
    static void Reset();
};

}  // namespace engine
