#pragma once
// The retained low-level renderer. Each frame: BeginFrame() with the camera
// and the environment, then any number of Draw(), AddLight() and
// DrawBillboard() calls, then EndFrame(), which issues the GL work.
//
// Batching: draws are grouped by mesh (and blend mode and lit flag) and each
// group is one instanced draw call; a draw's world matrix, base colour and
// emissive colour travel as per-instance data. So a race with many cars of a
// few shapes costs a few dozen calls, whatever their colours.
//
// Meshes are uploaded on first use and again whenever their revision changes;
// uploads unused for a few seconds are freed.
//
// Quality levels 0 (lowest) to 5:
//   level               0     1     2     3     4     5
//   local lights        0     1     2     4     8     8
//   multisampling       -     -     2x    4x    4x    4x
//   particle density  0.25   0.5  0.75    1     1     1
//   shadow map          -     -     -     -     -     yes (blob shadows go away)
//
// Render scale: the 3D scene may be drawn into a smaller target (a share of
// the window's width and height) and stretched over the window with bilinear
// filtering, which cuts the fill cost with the square of the scale. At 1 the
// scene draws straight into the back buffer (or its multisampled target) as
// if there were no scaling. Whatever draws after EndFrame (the interface)
// gets the back buffer at full resolution.
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>

namespace engine {

class FrameSignature;

// A camera-facing quad (particles), optionally stretched along a world vector.
struct Billboard {
    Vec3 position{0.0f};
    float size = 0.2f;
    Vec4 colour{1.0f};
    Vec3 stretch{0.0f};
    BlendMode blend = BlendMode::Additive;
};

class Renderer {
public:
    static constexpr int MAX_QUALITY = 5;
    static constexpr int MAX_LOCAL_LIGHTS = 8;
    static constexpr float MIN_RENDER_SCALE = 0.25f;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders in the current GL context; false with `error` set
    // when the context cannot run them.
    bool Init(std::string* error);

    void SetQualityLevel(int level);  // clamped to [0, 5]
    int QualityLevel() const { return m_quality; }
    int MaxLocalLights() const;
    bool ShadowMapEnabled() const { return m_quality >= 5; }
    float ParticleDensity() const;
    // Clamped to [MIN_RENDER_SCALE, 1]; takes effect at the next BeginFrame.
    void SetRenderScale(float scale);
    float RenderScale() const { return m_renderScale; }

    // Starts a frame for a `width` x `height` pixel back buffer (the window's);
    // the scene is drawn at that size times the render scale.
    void BeginFrame(const CameraView& camera, const Environment& environment, int width, int height);
    // `mesh` must stay alive and unchanged until EndFrame().
    void Draw(const MeshData& mesh, const Material& material, const Mat4& world);
    void AddLight(const LocalLight& light);
    void DrawBillboard(const Billboard& billboard);
    // Draws everything into the window's back buffer.
    void EndFrame();
    // Readies the drawing of the current quality without drawing a pixel
    // (outside a frame): builds the programs a frame uses and makes one
    // empty draw of each kind, so that the driver compiles then, on a
    // loading screen, what it would otherwise compile in the next scene's
    // first frame (software and mobile drivers compile per draw state).
    void Prepare();

    // Between BeginFrame and EndFrame: appends what this frame would show
    // (see FrameSignature). Frames with equal signatures draw alike.
    void AddToSignature(FrameSignature& signature);

    const RenderStats& Stats() const { return m_stats; }
    const CameraView& Camera() const;

    // A soft dark blob, 2 x 2 in x and z on y = 0, for blob shadows (scale it to the car).
    static const MeshData& BlobShadowMesh();
    static Material BlobShadowMaterial(float opacity = 0.55f);

private:
    static const MeshData& SpeckMesh();
    void Finish(bool present);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_quality = 4;
    float m_renderScale = 1.0f;
    RenderStats m_stats;
};

}  // namespace engine
