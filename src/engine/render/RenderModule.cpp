/*
 * Collects the scene's drawable components and turns them into one frame per loop step. Components
 * enter and leave the lists through Register and Unregister, and the lists hold plain pointers
 * they do not own. Render submits the scene to the renderer, compares its signature with the frame
 * on screen, and finishes drawing only if something differs; EndOfFrame then takes captures and
 * swaps. The flags set in Render tell EndOfFrame and other modules whether this frame was drawn or
 * rested.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameContent.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// The settings and the renderer each have their own lower limit; this stops the build if one is
// changed alone.
static_assert(RenderSettings::MIN_RENDER_SCALE == Renderer::MIN_RENDER_SCALE);

namespace {
// The last render module made, with its engine: Find is asked on every camera
// and drawable change, so it avoids walking the engine's modules.
RenderModule* g_module = nullptr;
Engine* g_moduleEngine = nullptr;
// Lets Find answer at once when no module exists, without asking the engine.
int g_liveModules = 0;
}  // namespace

RenderModule::RenderModule(Window& window) : m_window(window), m_renderer(std::make_unique<Renderer>()) {
    ++g_liveModules;
    g_module = this;
    g_moduleEngine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    AutoQuality::SetTargetFps(window.IsSoftwareRenderer() ? AutoQuality::SOFTWARE_TARGET_FPS
                                                          : AutoQuality::DEFAULT_TARGET_FPS);
    // Components enabled before this module existed found no module to register with, so they are
    // gathered now.
    RegisterExisting();
    if (const char* path = std::getenv("KESTROVA_FRAME_LOG"); path && *path) {
        m_frameLog = std::fopen(path, "w");
        if (!m_frameLog) Log::Warning(Str("cannot write the frame log ", path));
    }
}

RenderModule::~RenderModule() {
    if (m_frameLog) std::fclose(m_frameLog);
    --g_liveModules;
    // Only the remembered module clears the shortcut. With A made and then B, destroying A leaves
    // B remembered; destroying B makes Find ask the engine for A.
    if (g_module == this) {
        g_module = nullptr;
        g_moduleEngine = nullptr;
    }
}

RenderModule* RenderModule::Find() {
    if (g_liveModules == 0 || !Engine::HasCurrent()) return nullptr;  // none exists (headless)
    Engine& engine = Engine::Current();
    // The shortcut holds only for the engine it was made under; with another engine current, its
    // own modules are searched.
    if (g_module && g_moduleEngine == &engine) return g_module;
    return engine.GetModule<RenderModule>();
}

bool RenderModule::Init(std::string* error) { return m_renderer->Init(error); }

void RenderModule::PrepareDrawing() {
    const int width = m_window.Width(), height = m_window.Height();
    // Quality and scale are set from the same sources as in Render, so what is prepared fits the
    // frames that follow.
    m_renderer->SetQualityLevel(RenderSettings::QualityLevel());
    m_renderer->SetRenderScale(RenderSettings::SceneScale(width, height));
    m_renderer->Prepare();
}

bool RenderModule::RestoreGpu(std::string* error) {
    m_renderer = std::make_unique<Renderer>();
    ++m_gpuGeneration;
    // Without this, an unchanged scene would match the old signature and rest, leaving the new
    // context's screen undrawn.
    m_redrawRequested = true;  // the screen lost what it showed
    return m_renderer->Init(error);
}

void RenderModule::RegisterExisting() {
    if (!Engine::HasCurrent()) return;
    for (GameObject* o : Engine::Current().SceneObjects()) {
        // Inactive objects, templates and disabled components are left out, as the lists hold only
        // what may draw now. Registering them here as well as on enabling would put them in a list
        // twice, since Add does not check.
        if (!o->ActiveInHierarchy() || o->IsTemplate()) continue;
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) Register(m);
            if (auto* cam = dynamic_cast<Camera*>(c.get())) Register(cam);
            if (auto* s = dynamic_cast<DirectionalLight*>(c.get())) Register(s);
            if (auto* l = dynamic_cast<Light*>(c.get())) Register(l);
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) Register(p);
            if (auto* k = dynamic_cast<SkidMarks*>(c.get())) Register(k);
            if (auto* b = dynamic_cast<BlobShadow*>(c.get())) Register(b);
        }
    }
}

void RenderModule::RequestScreenshot(const std::string& path, float time) {
    m_screenshotPath = path;
    m_screenshotTime = time;
    // Clearing the old result arms the request again; CaptureDue ignores a path that already has a
    // result.
    m_screenshotResult.reset();
}

// The first camera with the main tag wins, otherwise the first in the list, or null when there is
// none. List order is not registration order, since Remove moves the last item into the gap:
// taking A from A, B, C leaves C, B, so C becomes the fallback.
Camera* RenderModule::MainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : m_cameras) {
        if (c->Object().CompareTag(Camera::MAIN_TAG)) return c;
        if (!first) first = c;
    }
    return first;
}

Environment RenderModule::SceneEnvironment() const {
    Environment env;
    env.ambientSky = RenderSettings::AmbientSky();
    env.ambientGround = RenderSettings::AmbientGround();
    env.fog = RenderSettings::GetFog();
    // Stays 0 without a sun, so only the ambient terms and fog are set. With several suns, just
    // the first in the list counts.
    env.sunIntensity = 0.0f;
    if (!m_suns.empty()) {
        const DirectionalLight& sun = *m_suns.front();
        env.sunDirection = sun.GetTransform().Forward();
        env.sunColour = sun.colour;
        env.sunIntensity = sun.intensity;
    }
    return env;
}

void RenderModule::AddContent(FrameContent* content) {
    // A content added twice would enter the signature twice, so repeats are ignored. The pointer
    // is not owned and must be removed before its object goes.
    if (std::find(m_contents.begin(), m_contents.end(), content) == m_contents.end()) m_contents.push_back(content);
}

void RenderModule::RemoveContent(FrameContent* content) {
    m_contents.erase(std::remove(m_contents.begin(), m_contents.end(), content), m_contents.end());
}

void RenderModule::DrawMeshes() {
    for (MeshRenderer* r : m_meshes) {
        const MeshData* mesh = r->Mesh();
        if (!mesh) continue;
        // A copy, so that dimming the glow below does not alter the component's own material.
        Material material = r->GetMaterial();
        // A lamp's glow follows the light on its object (flashers switch both).
        if (material.emissive != Vec3(0.0f)) {
            if (const Light* light = r->Object().GetComponent<Light>()) {
                // The glow is only ever dimmed: intensity 0.25 gives a quarter of it, 3 is clamped
                // to 1 and leaves it whole, and a disabled light gives none.
                material.emissive *= std::clamp(light->intensity, 0.0f, 1.0f) * (light->Enabled() ? 1.0f : 0.0f);
            }
        }
        m_renderer->Draw(*mesh, material, r->GetTransform().LocalToWorldMatrix());
    }
}

void RenderModule::SubmitScene(const CameraView& view, const Environment& environment, int width, int height) {
    m_renderer->BeginFrame(view, environment, width, height);
    DrawMeshes();
    for (const Light* l : m_lights) m_renderer->AddLight(l->Describe());
    const float density = m_renderer->ParticleDensity();
    for (ParticleSystem* p : m_particles) {
        p->Emitter().SetDensity(density);
        p->Emitter().Submit(*m_renderer);
    }
    for (const SkidMarks* s : m_skids) {
        // The identity matrix means the trail's vertices are already in world space.
        if (s->Trail().SectionCount() > 0) m_renderer->Draw(s->Trail().Mesh(), s->Trail().MarkMaterial(), Mat4(1.0f));
    }
    // Blob shadows stand in for the shadow map; drawing both would darken the ground twice.
    if (!m_renderer->ShadowMapEnabled()) {
        for (const BlobShadow* b : m_shadows) {
            m_renderer->Draw(Renderer::BlobShadowMesh(), Renderer::BlobShadowMaterial(b->opacity), b->WorldMatrix());
        }
    }
}

// The caller must have checked that m_frameLog is open. Times are in seconds, so 0.0167 is written
// as 16.700.
void RenderModule::LogFrameTime() {
    std::fprintf(m_frameLog, "%.3f %d %.2f %s\n", 1000.0 * Time::RealDeltaTime(), RenderSettings::QualityLevel(),
                 RenderSettings::RenderScale(), SceneManager::ActiveSceneName().c_str());
}

bool RenderModule::CaptureDue() const {
    if (!m_captures.empty()) return true;
    // The small margin absorbs rounding: a shot due at 2.0 is taken at 1.99995. EndOfFrame repeats
    // this test and must agree with it, or it would read a frame that was not drawn.
    return !m_screenshotPath.empty() && !m_screenshotResult && Time::TimeSinceStart() + 1e-4f >= m_screenshotTime;
}

bool RenderModule::DrawsThisFrame() const { return !m_drawOnlyCaptures || CaptureDue(); }

// Whether the frame submitted, with what the other contents add, is the one
// on screen. A frame that is drawn becomes the one on screen.
bool RenderModule::ShowsNothingNew() {
    // Must run after SubmitScene, since the signature covers the submitted draws. A false result
    // with resting on also records this frame as the one shown, so the caller has to go on and
    // draw it.
    if (!m_restWhenUnchanged) return false;
    m_signature.Clear();
    m_renderer->AddToSignature(m_signature);
    for (FrameContent* c : m_contents) c->AddToSignature(m_signature);
    // Kept in the member, so the request lasts until a frame is really drawn.
    if (m_window.TakeRedrawRequest()) m_redrawRequested = true;
    const bool same = m_showing && !m_redrawRequested && !CaptureDue() && m_signature == m_shown;
    if (same) return true;
    // Swapping avoids a copy; the old contents left in m_signature are cleared at the next call.
    m_shown.Swap(m_signature);
    m_showing = true;
    m_redrawRequested = false;
    return false;
}

void RenderModule::Render() {
    // The time since the last frame measures a drawn frame unless that one rested.
    const bool afterRest = m_restedThisFrame;
    m_drewThisFrame = false;
    m_restedThisFrame = false;
    if (!DrawsThisFrame()) return;
    // Rested frames and capture-only runs would give misleading times, so they are kept from the
    // automatic quality.
    if (!m_drawOnlyCaptures && !afterRest) AutoQuality::FrameDrawn(Time::RealDeltaTime());
    const int width = m_window.Width(), height = m_window.Height();
    // A window of height 0 counts as 1 here, avoiding a division by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    m_renderer->SetQualityLevel(RenderSettings::QualityLevel());
    m_renderer->SetRenderScale(RenderSettings::SceneScale(width, height));
    Camera* camera = MainCamera();
    CameraView view;
    if (camera) {
        camera->SetAspect(aspect);
        view = camera->View();
    }
    SubmitScene(view, SceneEnvironment(), width, height);
    // Comes before EndFrame so that a resting frame skips the drawing; m_drewThisFrame stays false
    // and EndOfFrame does not swap.
    if (ShowsNothingNew()) {
        m_restedThisFrame = true;
        return;
    }
    if (m_frameLog) LogFrameTime();
    m_renderer->EndFrame();
    m_drewThisFrame = true;
}

// Captures are read before Swap, because the back buffer's contents are undefined afterwards. All
// paths queued for this frame share one read.
void RenderModule::EndOfFrame() {
    if (!m_captures.empty()) {
        const Image frame = m_window.ReadFrame();
        for (const std::string& path : m_captures) {
            if (WritePng(path, frame)) Log::Info(Str("screenshot at ", Time::TimeSinceStart(), " s: ", path));
        }
        m_captures.clear();
    }
    if (!m_screenshotPath.empty() && !m_screenshotResult && Time::TimeSinceStart() + 1e-4f >= m_screenshotTime) {
        const Image frame = m_window.ReadFrame();
        // The result is set even when writing fails, so the shot is tried once and the engine is
        // asked to quit either way.
        m_screenshotResult = WritePng(m_screenshotPath, frame);
        if (*m_screenshotResult) Log::Info(Str("screenshot at ", Time::TimeSinceStart(), " s: ", m_screenshotPath));
        Engine::Current().RequestQuit();
    }
    if (m_drewThisFrame) m_window.Swap();
}

// Keeps the lists free of dangling pointers. A component already unregistered when disabled is no
// problem, as Remove does nothing for an item it cannot find.
void RenderModule::OnComponentDestroyed(Component& component) {
    Component* c = &component;
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) Unregister(m);
    else if (auto* cam = dynamic_cast<Camera*>(c)) Unregister(cam);
    else if (auto* s = dynamic_cast<DirectionalLight*>(c)) Unregister(s);
    else if (auto* l = dynamic_cast<Light*>(c)) Unregister(l);
    else if (auto* p = dynamic_cast<ParticleSystem*>(c)) Unregister(p);
    else if (auto* k = dynamic_cast<SkidMarks*>(c)) Unregister(k);
    else if (auto* b = dynamic_cast<BlobShadow*>(c)) Unregister(b);
}

}  // namespace engine
