#pragma once
// Plugs the renderer into the frame loop. Components that draw (mesh
// renderers, lights, cameras, particles, skid marks, blob shadows) register
// here while they are enabled and active, so a frame walks only what shows.
// Render() draws the 3D scene; the user interface draws after it in its own
// module; EndOfFrame() takes a pending screenshot and presents the frame.
//
// Headless runs add no render module: the components then cost nothing.
//
// Resting: with SetRestWhenUnchanged(true) (the game's window) a frame whose
// signature (FrameSignature: the camera, the light, every draw the renderer
// would not cull, and what each registered FrameContent such as the
// interface adds) equals that of the frame on screen is neither drawn nor
// presented: the screen already shows it, and what moves out of sight
// changes nothing.
// A still screen (an idle garage, a pause) then costs its updates only.
// Captures, a lost and restored GPU and the window's redraw requests
// (uncovered, shown again) always draw.
//
// KESTROVA_FRAME_LOG=FILE in the environment writes one line per drawn frame
// to FILE: the real time since the previous frame in milliseconds, the
// quality level, the render scale and the active scene's name
// (tools/measure-frames and tools/measure-first-frames read it).
#include "engine/core/EngineModule.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Window;
class MeshRenderer;
class Camera;
class DirectionalLight;
class Light;
class ParticleSystem;
class SkidMarks;
class BlobShadow;
class FrameContent;

class RenderModule : public EngineModule {
public:
    // Draws into `window`, whose context must be current.
    explicit RenderModule(Window& window);
    ~RenderModule() override;

    // The module of the current engine, or none (headless).
    static RenderModule* Find();

    // Builds the renderer's GL objects; false with `error` set on failure.
    bool Init(std::string* error);
    // Readies the drawing of the quality in force (Renderer::Prepare): for a
    // loading screen, so that the next scene's first frame does not stall.
    void PrepareDrawing();
    Renderer& GetRenderer() { return *m_renderer; }
    // After the GL context was lost and given back (a browser may do so at
    // any time), every GL object is gone: builds a new renderer, whose
    // meshes upload again on first use. Counts a new GPU generation, which
    // tells other GL users (the interface) to rebuild theirs.
    bool RestoreGpu(std::string* error);
    int GpuGeneration() const { return m_gpuGeneration; }
    Window& GetWindow() { return m_window; }

    // Writes the frame at game time `time` (the first frame at or after it)
    // to `path`, then asks the engine to quit.
    void RequestScreenshot(const std::string& path, float time);
    // Writes a PNG of this frame at its end and carries on (a script's `shot`).
    void CaptureNow(const std::string& path) { m_captures.push_back(path); }
    // A window nobody sees (hidden, offscreen) need only draw the frames it
    // captures: checked runs then go many times faster. Nothing the game
    // decides depends on drawing.
    void SetDrawOnlyCaptures(bool on) { m_drawOnlyCaptures = on; }
    // Whether this frame may draw: always, or when a capture is due in it.
    bool DrawsThisFrame() const;
    // Frames that would show what the screen shows already are skipped.
    void SetRestWhenUnchanged(bool on) { m_restWhenUnchanged = on; }
    // From Render on: whether this frame draws (others drawing into it follow).
    bool DrawingThisFrame() const { return m_drewThisFrame; }
    // From Render on: whether this frame was skipped for showing nothing new.
    bool RestedThisFrame() const { return m_restedThisFrame; }
    // The next frame draws whatever its signature.
    void RequestRedraw() { m_redrawRequested = true; }
    void AddContent(FrameContent* content);
    void RemoveContent(FrameContent* content);
    // Set once a requested screenshot was taken: whether the file was written.
    std::optional<bool> ScreenshotResult() const { return m_screenshotResult; }

    Camera* MainCamera() const;

    void Register(MeshRenderer* r) { Add(m_meshes, r); }
    void Unregister(MeshRenderer* r) { Remove(m_meshes, r); }
    void Register(Camera* c) { Add(m_cameras, c); }
    void Unregister(Camera* c) { Remove(m_cameras, c); }
    void Register(DirectionalLight* l) { Add(m_suns, l); }
    void Unregister(DirectionalLight* l) { Remove(m_suns, l); }
    void Register(Light* l) { Add(m_lights, l); }
    void Unregister(Light* l) { Remove(m_lights, l); }
    void Register(ParticleSystem* p) { Add(m_particles, p); }
    void Unregister(ParticleSystem* p) { Remove(m_particles, p); }
    void Register(SkidMarks* s) { Add(m_skids, s); }
    void Unregister(SkidMarks* s) { Remove(m_skids, s); }
    void Register(BlobShadow* s) { Add(m_shadows, s); }
    void Unregister(BlobShadow* s) { Remove(m_shadows, s); }

    void Render() override;
    void EndOfFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        list.push_back(item);  // the engine pairs OnEnable and OnDisable, so no duplicates
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
        }
    }
    void RegisterExisting();
    Environment SceneEnvironment() const;
    bool CaptureDue() const;
    void SubmitScene(const CameraView& view, const Environment& environment, int width, int height);
    void DrawMeshes();
    bool ShowsNothingNew();
    void LogFrameTime();

    Window& m_window;
    std::unique_ptr<Renderer> m_renderer;
    int m_gpuGeneration = 0;
    std::vector<MeshRenderer*> m_meshes;
    std::vector<Camera*> m_cameras;
    std::vector<DirectionalLight*> m_suns;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particles;
    std::vector<SkidMarks*> m_skids;
    std::vector<BlobShadow*> m_shadows;
    std::string m_screenshotPath;
    std::vector<std::string> m_captures;
    bool m_drawOnlyCaptures = false;
    bool m_drewThisFrame = false;
    bool m_restedThisFrame = false;
    bool m_restWhenUnchanged = false;
    bool m_redrawRequested = false;
    bool m_showing = false;      // m_shown describes the screen
    FrameSignature m_signature;  // of the frame being made
    FrameSignature m_shown;      // of the last frame presented
    std::vector<FrameContent*> m_contents;
    float m_screenshotTime = 0.0f;
    std::optional<bool> m_screenshotResult;
    std::FILE* m_frameLog = nullptr;
};

}  // namespace engine
