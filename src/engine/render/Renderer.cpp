// The renderer, in the order a frame uses it:
//   upload      meshes to GL buffers, again when their revision changes
//   culling     bounding spheres against the view and the sun's shadow box
//   batching    draws sorted by mesh into instanced batches, one instance buffer
//   shadow map  depth from the sun (top quality only)
//   main pass   opaque batches, then blended ones, then billboards
//   resolve     the multisampled target into the window's back buffer, or,
//               below full render scale, into the scaled target, which is
//               then stretched over the back buffer
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/ScenePresenter.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int SHADOW_MAP_SIZE = 2048;
constexpr float SHADOW_RADIUS = 38.0f;        // half size of the shadowed square around the view
constexpr std::uint64_t MESH_EVICT_FRAMES = 300;  // uploads unused this long are freed
constexpr std::array<int, 6> LIGHTS_BY_QUALITY{0, 1, 2, 4, 8, 8};
constexpr std::array<int, 6> SAMPLES_BY_QUALITY{0, 0, 2, 4, 4, 4};
constexpr std::array<float, 6> DENSITY_BY_QUALITY{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};

struct Instance {
    Mat4 world;
    Vec4 colour;
    Vec4 emissive;
};
static_assert(sizeof(Instance) == 24 * sizeof(float));

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 colour;
};

struct BillboardVertex {
    Vec3 position;
    Vec4 colour;
    Vec2 corner;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t revision = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastFrame = 0;
};

struct DrawRecord {
    const MeshData* mesh;
    Instance instance;
    std::int16_t queue;
    BlendMode blend;
    bool lit;
    bool castsShadow;
    std::uint32_t order;
    bool inView = true;
    bool inShadowMap = false;
};

// A mesh's bounding sphere, kept per revision.
struct MeshBounds {
    std::uint64_t revision = 0;
    std::uint64_t lastFrame = 0;
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

// The six planes of a view-projection's clip volume, pointing inwards.
struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& m) {
        const Mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool Touches(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

struct Batch {
    GpuMesh* gpu;
    std::size_t first;
    std::size_t count;
    BlendMode blend;
    bool lit;
    bool castsShadow;
};

bool SameBatch(const DrawRecord& a, const DrawRecord& b) {
    return a.mesh->Id() == b.mesh->Id() && a.blend == b.blend && a.lit == b.lit && a.castsShadow == b.castsShadow &&
           a.queue == b.queue;
}

// Uniform locations, each bound by its name in the shader (see Init).
struct MeshUniforms {
    GLint viewProjection = -1, lightViewProjection = -1, cameraPosition = -1, sunDirection = -1, sunColour = -1,
          ambientSky = -1, ambientGround = -1, additive = -1, fogMode = -1, fogColour = -1, fogParams = -1,
          lightCount = -1, lightPositionRange = -1, lightColour = -1, lightDirectionCone = -1, shadowMap = -1;
};

// The mesh program's variants (see shaders::LIT_DEFINE).
enum MeshVariant { UNLIT, LIT, LIT_SHADOWED, MESH_VARIANTS };

// A program built on first use: `failed` keeps a broken one from being
// compiled (and reported) again every frame.
struct LazyProgram {
    GLuint id = 0;
    bool failed = false;
};

struct BillboardUniforms {
    GLint viewProjection = -1, cameraPosition = -1, fogMode = -1, fogColour = -1, fogParams = -1, additive = -1;
};

// The location of a uniform the renderer sets. GL ignores writes to a name
// the program lacks, so a misspelt or dropped uniform is logged here instead
// of drawing quietly wrong.
GLint UniformLocation(GLuint program, const char* name) {
    const GLint location = glGetUniformLocation(program, name);
    if (location < 0) Log::Warning(Str("renderer: shader program ", program, " has no uniform ", name));
    return location;
}

// The fog's uniforms, which the mesh and billboard programs share by name.
template <class Uniforms>
void SetFogUniforms(const Uniforms& u, const Fog& fog) {
    glUniform1i(u.fogMode, static_cast<int>(fog.mode));
    glUniform3fv(u.fogColour, 1, glm::value_ptr(fog.colour));
    glUniform3f(u.fogParams, fog.start, fog.end, fog.density);
}

}  // namespace

struct Renderer::Impl {
    // The mesh program's variants, the shadow map's depth program and the
    // billboards' program. Init builds the unlit and lit mesh programs; the
    // others wait for the first frame that needs them.
    std::array<LazyProgram, MESH_VARIANTS> meshPrograms{};
    std::array<MeshUniforms, MESH_VARIANTS> meshUniforms{};
    std::array<std::uint64_t, MESH_VARIANTS> meshUniformsFrame{};  // the frame each was last given its uniforms
    LazyProgram depthProgram, billboardProgram;
    GLint depthLightViewProjection = -1;
    BillboardUniforms bb{};
    GLuint instanceVbo = 0;
    GLuint billboardVao = 0, billboardVbo = 0, billboardIbo = 0;
    std::size_t billboardIndexCapacity = 0;
    GLuint msaaFbo = 0, msaaColour = 0, msaaDepth = 0;
    int fboWidth = 0, fboHeight = 0, fboSamples = 0;
    bool msaaComplete = false;  // the driver took the target made for fboWidth x fboHeight x fboSamples
    // The single-sampled target of a scene drawn below full scale (-1 x -1
    // once it proved unavailable: the scene then draws at full scale).
    GLuint scaledFbo = 0, scaledColour = 0, scaledDepth = 0;  // colour: a texture, stretched by `presenter`
    int scaledWidth = 0, scaledHeight = 0;
    ScenePresenter presenter;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;

    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, MeshBounds> bounds;
    std::vector<Batch> shadowBatches;
    std::vector<DrawRecord> draws;
    std::vector<LocalLight> lights;
    std::vector<Billboard> billboards;
    std::vector<Instance> instanceData;
    std::vector<Batch> batches;
    std::vector<BillboardVertex> billboardVertices;

    // What every mesh program of this frame is given (see PrepareMeshFrame).
    Mat4 frameViewProjection{1.0f}, frameLightViewProjection{1.0f};
    bool frameShadows = false;
    int frameLightCount = 0;
    std::array<Vec4, MAX_LOCAL_LIGHTS> lightPositionRange{}, lightColour{}, lightDirectionCone{};

    CameraView camera;
    Environment environment;
    int width = 1, height = 1;            // the window's back buffer
    int sceneWidth = 1, sceneHeight = 1;  // what the 3D scene is drawn at
    std::uint64_t frame = 0;
    bool inFrame = false;
    bool culled = false;         // this frame's draws, with or without the sun's shadow box
    bool culledWithSun = false;
    int culledCount = 0;

    ~Impl();
    bool Init(std::string* error);
    bool Build(LazyProgram& program, const char* vertex, const char* fragment, const char* defines,
               std::string* error);
    const MeshUniforms* MeshProgram(MeshVariant variant, std::string* error = nullptr);
    bool DepthProgram();
    bool BillboardProgram();
    GpuMesh* Upload(const MeshData& mesh);
    void BindInstances(std::size_t first);
    void BuildBatches(bool shadows);
    void Cull(const Mat4& viewProjection, const Mat4* lightViewProjection, RenderStats& stats);
    // The frame's draws culled once: the signature and the drawing ask the
    // same of the same draws (none is added between them).
    void CullOnce(const Mat4& viewProjection, const Mat4* lightViewProjection, RenderStats& stats);
    void AppendBatches(std::vector<Batch>& out, bool shadowPass);
    const MeshBounds& BoundsOf(const MeshData& mesh);
    bool EnsureTarget(int samples);
    bool EnsureScaledTarget();
    void Present(bool multisampled);
    bool BindSceneTarget(int samples);
    void EnsureShadowMap();
    Mat4 SunViewProjection() const;
    void DrawShadowMap(const Mat4& lightViewProjection, RenderStats& stats);
    void PrepareMeshFrame(const Mat4& viewProjection, const Mat4& lightViewProjection, bool shadows, int maxLights,
                          RenderStats& stats);
    // Binds the mesh program for lit or unlit draws, giving it this frame's
    // uniforms the first time; none when it does not build.
    const MeshUniforms* UseMeshProgram(bool lit);
    void DrawBatches(bool blended, RenderStats& stats);
    void DrawBillboards(const Mat4& viewProjection, RenderStats& stats);
    void EvictUnused();
};

Renderer::Impl::~Impl() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (const LazyProgram& p : meshPrograms) {
        if (p.id) glDeleteProgram(p.id);
    }
    for (const LazyProgram& p : {depthProgram, billboardProgram}) {
        if (p.id) glDeleteProgram(p.id);
    }
    const GLuint buffers[] = {instanceVbo, billboardVbo, billboardIbo};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &billboardVao);
    glDeleteFramebuffers(1, &msaaFbo);
    glDeleteRenderbuffers(1, &msaaColour);
    glDeleteRenderbuffers(1, &msaaDepth);
    glDeleteFramebuffers(1, &scaledFbo);
    glDeleteTextures(1, &scaledColour);
    glDeleteRenderbuffers(1, &scaledDepth);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
}

bool Renderer::Impl::Build(LazyProgram& program, const char* vertex, const char* fragment, const char* defines,
                           std::string* error) {
    if (program.id) return true;
    if (program.failed) return false;
    std::string why;
    program.id = shaders::BuildProgram(vertex, fragment, &why, defines);
    if (program.id) return true;
    program.failed = true;
    Log::Error(Str("renderer: ", why));
    if (error) *error = why;
    return false;
}

const MeshUniforms* Renderer::Impl::MeshProgram(MeshVariant variant, std::string* error) {
    LazyProgram& program = meshPrograms[variant];
    MeshUniforms& u = meshUniforms[variant];
    if (program.id) return &u;
    const char* const defines[MESH_VARIANTS] = {"", shaders::LIT_DEFINE, shaders::LIT_SHADOW_MAP_DEFINES};
    if (!Build(program, shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, defines[variant], error)) return nullptr;
    auto mesh = [&program](const char* name) { return UniformLocation(program.id, name); };
    u = {.viewProjection = mesh("uViewProjection"),
         .cameraPosition = mesh("uCameraPosition"),
         .additive = mesh("uAdditive"),
         .fogMode = mesh("uFogMode"),
         .fogColour = mesh("uFogColour"),
         .fogParams = mesh("uFogParams")};
    if (variant == UNLIT) return &u;
    u.sunDirection = mesh("uSunDirection");
    u.sunColour = mesh("uSunColour");
    u.ambientSky = mesh("uAmbientSky");
    u.ambientGround = mesh("uAmbientGround");
    u.lightCount = mesh("uLightCount");
    u.lightPositionRange = mesh("uLightPositionRange");
    u.lightColour = mesh("uLightColour");
    u.lightDirectionCone = mesh("uLightDirectionCone");
    if (variant == LIT_SHADOWED) {
        u.lightViewProjection = mesh("uLightViewProjection");
        u.shadowMap = mesh("uShadowMap");
    }
    return &u;
}

bool Renderer::Impl::DepthProgram() {
    if (depthProgram.id) return true;
    if (!Build(depthProgram, shaders::DEPTH_VERTEX, shaders::DEPTH_FRAGMENT, "", nullptr)) return false;
    depthLightViewProjection = UniformLocation(depthProgram.id, "uLightViewProjection");
    return true;
}

bool Renderer::Impl::BillboardProgram() {
    if (billboardProgram.id) return true;
    if (!Build(billboardProgram, shaders::BILLBOARD_VERTEX, shaders::BILLBOARD_FRAGMENT, "", nullptr)) return false;
    auto billboard = [this](const char* name) { return UniformLocation(billboardProgram.id, name); };
    bb = {.viewProjection = billboard("uViewProjection"),
          .cameraPosition = billboard("uCameraPosition"),
          .fogMode = billboard("uFogMode"),
          .fogColour = billboard("uFogColour"),
          .fogParams = billboard("uFogParams"),
          .additive = billboard("uAdditive")};
    return true;
}

bool Renderer::Impl::Init(std::string* error) {
    // The programs every quality draws with prove that the context can run
    // ours; the others follow on first use.
    if (!MeshProgram(UNLIT, error) || !MeshProgram(LIT, error)) return false;

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glGenBuffers(1, &billboardIbo);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, corner)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo);
    glBindVertexArray(0);

    // A 1x1 depth texture until the shadow map is wanted, so the sampler is always valid.
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowSize = 1;
    glGenFramebuffers(1, &shadowFbo);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "GL error while setting up the renderer";
        return false;
    }
    return true;
}

GpuMesh* Renderer::Impl::Upload(const MeshData& mesh) {
    GpuMesh& gpu = meshes[mesh.Id()];
    gpu.lastFrame = frame;
    if (gpu.vao && gpu.revision == mesh.Revision()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    } else {
        glBindVertexArray(gpu.vao);
    }
    // A mesh rewritten every frame (skid marks, deformation) is a dynamic one.
    const GLenum usage = gpu.revision != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                       i < mesh.colours.size() ? mesh.colours[i] : Vec4(1.0f)};
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.revision = mesh.Revision();
    glBindVertexArray(0);
    return &gpu;
}

void Renderer::Impl::BindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + c * sizeof(Vec4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, emissive)));
}

const MeshBounds& Renderer::Impl::BoundsOf(const MeshData& mesh) {
    MeshBounds& b = bounds[mesh.Id()];
    b.lastFrame = frame;
    if (b.revision != mesh.Revision()) {
        const Bounds box = mesh.CalculateBounds();
        b.centre = box.Centre();
        b.radius = glm::length(box.Size()) * 0.5f;
        b.revision = mesh.Revision();
    }
    return b;
}

void Renderer::Impl::Cull(const Mat4& viewProjection, const Mat4* lightViewProjection, RenderStats& stats) {
    const Frustum view(viewProjection);
    const bool shadows = lightViewProjection != nullptr;
    const Frustum sun(shadows ? *lightViewProjection : viewProjection);
    for (DrawRecord& d : draws) {
        const MeshBounds& b = BoundsOf(*d.mesh);
        const Mat4& m = d.instance.world;
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const Vec3 centre(m * Vec4(b.centre, 1.0f));
        const float radius = b.radius * scale;
        d.inView = view.Touches(centre, radius);
        d.inShadowMap = shadows && d.blend == BlendMode::Opaque && d.castsShadow && sun.Touches(centre, radius);
        if (!d.inView) ++stats.culled;
    }
}

void Renderer::Impl::CullOnce(const Mat4& viewProjection, const Mat4* lightViewProjection, RenderStats& stats) {
    const bool sun = lightViewProjection != nullptr;
    if (!culled || culledWithSun != sun) {
        RenderStats counted;
        Cull(viewProjection, lightViewProjection, counted);
        culled = true;
        culledWithSun = sun;
        culledCount = counted.culled;
    }
    stats.culled += culledCount;
}

void Renderer::Impl::AppendBatches(std::vector<Batch>& out, bool shadowPass) {
    const DrawRecord* previous = nullptr;
    for (const DrawRecord& d : draws) {
        if (!(shadowPass ? d.inShadowMap : d.inView)) continue;
        if (!previous || !SameBatch(*previous, d) || out.empty()) {
            out.push_back({Upload(*d.mesh), instanceData.size(), 0, d.blend, d.lit, d.castsShadow});
        }
        instanceData.push_back(d.instance);
        ++out.back().count;
        previous = &d;
    }
}

void Renderer::Impl::BuildBatches(bool shadows) {
    // Opaque draws first, grouped by mesh; then blended ones by queue, then mesh.
    std::sort(draws.begin(), draws.end(), [](const DrawRecord& a, const DrawRecord& b) {
        const bool ao = a.blend == BlendMode::Opaque, bo = b.blend == BlendMode::Opaque;
        if (ao != bo) return ao;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.blend != b.blend) return a.blend < b.blend;
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.lit != b.lit) return a.lit;
        if (a.castsShadow != b.castsShadow) return a.castsShadow;
        return a.order < b.order;
    });
    instanceData.clear();
    batches.clear();
    shadowBatches.clear();
    AppendBatches(batches, false);
    if (shadows) AppendBatches(shadowBatches, true);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(Instance)),
                 instanceData.data(), GL_STREAM_DRAW);
}

// Binds the multisampled target when `samples` wants one and it can be made;
// returns whether it did (otherwise the back buffer is bound).
bool Renderer::Impl::EnsureTarget(int samples) {
    if (samples == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!msaaFbo || fboWidth != sceneWidth || fboHeight != sceneHeight || fboSamples != samples) {
        if (!msaaFbo) {
            glGenFramebuffers(1, &msaaFbo);
            glGenRenderbuffers(1, &msaaColour);
            glGenRenderbuffers(1, &msaaDepth);
        }
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const int use = std::min(samples, static_cast<int>(maxSamples));
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, sceneWidth, sceneHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, sceneWidth, sceneHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        fboWidth = sceneWidth;
        fboHeight = sceneHeight;
        fboSamples = samples;
        // A refused target is not asked for again until the size or the sample count changes.
        msaaComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!msaaComplete) Log::Warning("multisampled target unavailable; drawing without it");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaComplete ? msaaFbo : 0);
    return msaaComplete;
}

// Makes the scene-sized single-sampled target (colour and depth) that a scene
// below full scale is drawn or resolved into; false, for good, when the
// driver refuses it. Leaves it bound.
bool Renderer::Impl::EnsureScaledTarget() {
    if (scaledWidth < 0) return false;
    if (!scaledFbo) {
        glGenFramebuffers(1, &scaledFbo);
        glGenTextures(1, &scaledColour);
        glGenRenderbuffers(1, &scaledDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
    if (scaledWidth == sceneWidth && scaledHeight == sceneHeight) return true;
    glBindTexture(GL_TEXTURE_2D, scaledColour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneWidth, sceneHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth, sceneHeight);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
    scaledWidth = sceneWidth;
    scaledHeight = sceneHeight;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Warning("scaled render target unavailable; drawing the scene at full scale");
    scaledWidth = scaledHeight = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

// Binds what the scene draws into: the multisampled target (returns true),
// else the scaled target below full scale, else the back buffer. A scaled
// target the driver refuses puts the scene back at full scale.
bool Renderer::Impl::BindSceneTarget(int samples) {
    const bool scaled = sceneWidth != width || sceneHeight != height;
    if (scaled && !EnsureScaledTarget()) {
        sceneWidth = width;
        sceneHeight = height;
    }
    if (EnsureTarget(samples)) return true;
    if (sceneWidth != width || sceneHeight != height) glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
    return false;
}

// Brings the drawn scene to the back buffer: resolves the multisampled
// target, at the scene's size (GLES 3 resolves only between equal sizes),
// and stretches a scaled scene over the window with bilinear filtering (a
// blit where the stretching program cannot be built).
void Renderer::Impl::Present(bool multisampled) {
    const bool scaled = sceneWidth != width || sceneHeight != height;
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? scaledFbo : 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!scaled || presenter.Draw(scaledColour, width, height)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::EnsureShadowMap() {
    if (shadowSize == SHADOW_MAP_SIZE) return;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize = SHADOW_MAP_SIZE;
}

Mat4 Renderer::Impl::SunViewProjection() const {
    const Vec3 dir = glm::normalize(environment.sunDirection);
    // Centre the shadowed square a little ahead of the camera, where the action is.
    Vec3 forward = camera.Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : Vec3(0, 0, 1);
    Vec3 centre = camera.position + forward * (SHADOW_RADIUS * 0.6f);
    centre.y = 0.0f;
    // Snap to whole texels so the shadows do not shimmer as the camera moves.
    const float texel = 2.0f * SHADOW_RADIUS / SHADOW_MAP_SIZE;
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAtLH(centre - dir * 100.0f, centre, up);
    Vec4 c = view * Vec4(centre, 1.0f);
    const Vec2 snapped(std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel);
    const Mat4 shift = glm::translate(Mat4(1.0f), Vec3(c.x - snapped.x, c.y - snapped.y, 0.0f));
    const Mat4 proj = glm::orthoLH_NO(-SHADOW_RADIUS, SHADOW_RADIUS, -SHADOW_RADIUS, SHADOW_RADIUS, 1.0f, 220.0f);
    return proj * shift * view;
}

void Renderer::Impl::DrawShadowMap(const Mat4& lightViewProjection, RenderStats& stats) {
    EnsureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depthProgram.id);
    glUniformMatrix4fv(depthLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glDisable(GL_CULL_FACE);  // thin parts (wheels, signs) cast from either side
    for (const Batch& b : shadowBatches) {
        if (b.gpu->indexCount == 0) continue;
        glBindVertexArray(b.gpu->vao);
        BindInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
    }
    glEnable(GL_CULL_FACE);
}

void Renderer::Impl::PrepareMeshFrame(const Mat4& viewProjection, const Mat4& lightViewProjection, bool shadows,
                                      int maxLights, RenderStats& stats) {
    frameViewProjection = viewProjection;
    frameLightViewProjection = lightViewProjection;
    frameShadows = shadows;
    // The brightest lights nearest the camera win the few slots there are.
    auto weight = [this](const LocalLight& l) {
        return l.intensity * l.range / (1.0f + glm::distance(l.position, camera.position));
    };
    std::stable_sort(lights.begin(), lights.end(),
                     [&](const LocalLight& a, const LocalLight& b) { return weight(a) > weight(b); });
    frameLightCount = std::min<int>(maxLights, static_cast<int>(lights.size()));
    lightPositionRange = {};
    lightColour = {};
    lightDirectionCone = {};
    for (int i = 0; i < frameLightCount; ++i) {
        const LocalLight& l = lights[i];
        lightPositionRange[i] = Vec4(l.position, std::max(l.range, 1e-3f));
        lightColour[i] = Vec4(l.colour * l.intensity, 1.0f);
        const Vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : Vec3(0, 0, 1);
        lightDirectionCone[i] =
            Vec4(d, l.type == LocalLightType::Spot ? std::cos(glm::radians(l.spotAngle * 0.5f)) : -2.0f);
    }
    stats.localLights = frameLightCount;
}

const MeshUniforms* Renderer::Impl::UseMeshProgram(bool lit) {
    const MeshVariant variant = !lit ? UNLIT : frameShadows ? LIT_SHADOWED : LIT;
    const MeshUniforms* found = MeshProgram(variant);
    if (!found) return nullptr;
    const MeshUniforms& u = *found;
    glUseProgram(meshPrograms[variant].id);
    if (meshUniformsFrame[variant] == frame) return &u;
    meshUniformsFrame[variant] = frame;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frameViewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.position));
    SetFogUniforms(u, environment.fog);
    if (variant == UNLIT) return &u;
    const Vec3 sunDir = glm::normalize(environment.sunDirection);
    const Vec3 sunColour = environment.sunColour * environment.sunIntensity;
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDir));
    glUniform3fv(u.sunColour, 1, glm::value_ptr(sunColour));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(environment.ambientSky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(environment.ambientGround));
    glUniform1i(u.lightCount, frameLightCount);
    glUniform4fv(u.lightPositionRange, MAX_LOCAL_LIGHTS, glm::value_ptr(lightPositionRange[0]));
    glUniform4fv(u.lightColour, MAX_LOCAL_LIGHTS, glm::value_ptr(lightColour[0]));
    glUniform4fv(u.lightDirectionCone, MAX_LOCAL_LIGHTS, glm::value_ptr(lightDirectionCone[0]));
    if (variant == LIT_SHADOWED) {
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(frameLightViewProjection));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glUniform1i(u.shadowMap, 1);
        glActiveTexture(GL_TEXTURE0);
    }
    return &u;
}

void Renderer::Impl::DrawBatches(bool blended, RenderStats& stats) {
    const MeshUniforms* u = nullptr;
    int lit = -1;
    BlendMode blend = BlendMode::Opaque;
    for (const Batch& b : batches) {
        if ((b.blend != BlendMode::Opaque) != blended || b.gpu->indexCount == 0) continue;
        if ((b.lit ? 1 : 0) != lit) {
            lit = b.lit ? 1 : 0;
            u = UseMeshProgram(b.lit);
            if (u) glUniform1i(u->additive, blend == BlendMode::Additive ? 1 : 0);
        }
        if (!u) continue;  // its program did not build (logged once)
        if (blended && b.blend != blend) {
            blend = b.blend;
            glUniform1i(u->additive, blend == BlendMode::Additive ? 1 : 0);
            if (blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindVertexArray(b.gpu->vao);
        BindInstances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.count);
        stats.triangles += b.gpu->indexCount / 3 * static_cast<int>(b.count);
    }
}

void Renderer::Impl::DrawBillboards(const Mat4& viewProjection, RenderStats& stats) {
    if (billboards.empty() || !BillboardProgram()) return;
    std::stable_sort(billboards.begin(), billboards.end(),
                     [](const Billboard& a, const Billboard& b) { return a.blend < b.blend; });
    const Vec3 right = camera.rotation * Vec3(1, 0, 0);
    const Vec3 up = camera.rotation * Vec3(0, 1, 0);
    billboardVertices.clear();
    for (const Billboard& b : billboards) {
        const float h = b.size * 0.5f;
        Vec3 ax = right * h, ay = up * h;
        const float stretchLen = glm::length(b.stretch);
        if (stretchLen > 1e-4f) {
            // Along the velocity, as wide as the size, facing the camera as well as it can.
            const Vec3 along = b.stretch / stretchLen;
            const Vec3 toEye = glm::normalize(camera.position - b.position);
            Vec3 side = glm::cross(along, toEye);
            side = glm::length(side) > 1e-4f ? glm::normalize(side) : right;
            ax = side * h;
            ay = along * (h + stretchLen * 0.5f);
        }
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) billboardVertices.push_back({b.position + ax * c.x + ay * c.y, b.colour, c});
    }
    const std::size_t quads = billboards.size();
    glBindVertexArray(billboardVao);
    if (quads > billboardIndexCapacity) {
        std::vector<std::uint32_t> indices;
        indices.reserve(quads * 6);
        for (std::uint32_t q = 0; q < quads; ++q) {
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        billboardIndexCapacity = quads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardVertices.size() * sizeof(BillboardVertex)),
                 billboardVertices.data(), GL_STREAM_DRAW);
    glUseProgram(billboardProgram.id);
    glUniformMatrix4fv(bb.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(bb.cameraPosition, 1, glm::value_ptr(camera.position));
    SetFogUniforms(bb, environment.fog);
    glDisable(GL_CULL_FACE);
    std::size_t start = 0;
    while (start < quads) {
        std::size_t end = start;
        while (end < quads && billboards[end].blend == billboards[start].blend) ++end;
        const bool additive = billboards[start].blend == BlendMode::Additive;
        glUniform1i(bb.additive, additive ? 1 : 0);
        if (additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        start = end;
    }
    stats.billboards = static_cast<int>(quads);
}

void Renderer::Impl::EvictUnused() {
    std::erase_if(bounds, [this](const auto& entry) { return frame - entry.second.lastFrame > MESH_EVICT_FRAMES; });
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastFrame > MESH_EVICT_FRAMES) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string* error) {
    // Errors left by earlier calls (or, in a browser, the report of a lost
    // context) are not this setup's: GL keeps one per kind until it is read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return m_impl->Init(error);
}

void Renderer::SetQualityLevel(int level) { m_quality = std::clamp(level, 0, MAX_QUALITY); }
void Renderer::SetRenderScale(float scale) {
    m_renderScale = scale >= MIN_RENDER_SCALE ? std::min(scale, 1.0f) : MIN_RENDER_SCALE;  // NaN: the floor
}
int Renderer::MaxLocalLights() const { return LIGHTS_BY_QUALITY[m_quality]; }
float Renderer::ParticleDensity() const { return DENSITY_BY_QUALITY[m_quality]; }
const CameraView& Renderer::Camera() const { return m_impl->camera; }

void Renderer::BeginFrame(const CameraView& camera, const Environment& environment, int width, int height) {
    Impl& s = *m_impl;
    s.camera = camera;
    s.environment = environment;
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * m_renderScale)));
    s.sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * m_renderScale)));
    s.draws.clear();
    s.lights.clear();
    s.billboards.clear();
    s.inFrame = true;
    s.culled = false;
}

void Renderer::Draw(const MeshData& mesh, const Material& material, const Mat4& world) {
    if (mesh.indices.empty()) return;
    Impl& s = *m_impl;
    s.culled = false;
    s.draws.push_back({&mesh, {world, material.baseColour, Vec4(material.emissive, 0.0f)}, material.queue,
                       material.blend, material.lit, material.castsShadow, static_cast<std::uint32_t>(s.draws.size())});
}

void Renderer::AddLight(const LocalLight& light) { m_impl->lights.push_back(light); }
void Renderer::DrawBillboard(const Billboard& billboard) { m_impl->billboards.push_back(billboard); }

void Renderer::EndFrame() { Finish(true); }

const MeshData& Renderer::SpeckMesh() {
    // One triangle with no area: it is drawn (so the driver sets up all it
    // needs for the draw) but covers no pixel.
    static const MeshData mesh = [] {
        MeshData m;
        m.positions.assign(3, Vec3(0.0f));
        m.normals.assign(3, Vec3(0, 1, 0));
        m.colours.assign(3, Vec4(1.0f));
        m.indices = {0, 1, 2};
        return m;
    }();
    return mesh;
}

void Renderer::Prepare() {
    Impl& s = *m_impl;
    if (s.inFrame) return;
    const CameraView camera = s.camera;
    const Environment environment = s.environment;
    const RenderStats stats = m_stats;
    BeginFrame(CameraView{}, environment, s.width, s.height);
    // Each kind of draw a frame makes at this quality, a few metres ahead of
    // the camera so that none is culled: the programs are built, and the
    // driver compiles what it compiles for a first draw of each state.
    const Mat4 ahead = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, 10.0f));
    Material unlit;
    unlit.lit = false;
    Draw(SpeckMesh(), Material{}, ahead);
    Draw(SpeckMesh(), unlit, ahead);
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        unlit.blend = blend;
        Draw(SpeckMesh(), unlit, ahead);
        DrawBillboard({.position = Vec3(0.0f, 0.0f, 10.0f), .size = 0.0f, .blend = blend});
    }
    Finish(false);
    s.camera = camera;
    s.environment = environment;
    m_stats = stats;
}

void Renderer::Finish(bool present) {
    Impl& s = *m_impl;
    if (!s.inFrame) return;
    s.inFrame = false;
    ++s.frame;
    RenderStats stats;
    // A shadow program that does not build leaves the frame without the shadow map.
    const bool shadows = ShadowMapEnabled() && s.DepthProgram() && s.MeshProgram(LIT_SHADOWED);
    const Mat4 lightViewProjection = shadows ? s.SunViewProjection() : Mat4(1.0f);
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    const Mat4 viewProjection = s.camera.Projection(aspect) * s.camera.View();
    s.CullOnce(viewProjection, shadows ? &lightViewProjection : nullptr, stats);
    s.BuildBatches(shadows);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise as seen in the left-handed world
    if (shadows) s.DrawShadowMap(lightViewProjection, stats);

    const bool multisampled = s.BindSceneTarget(SAMPLES_BY_QUALITY[m_quality]);
    glViewport(0, 0, s.sceneWidth, s.sceneHeight);
    if (present) {  // a prepared frame covers no pixel, and may be drawing into the back buffer
        const Vec4& clear = s.camera.clearColour;
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    s.PrepareMeshFrame(viewProjection, lightViewProjection, shadows, MaxLocalLights(), stats);
    s.DrawBatches(false, stats);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    s.DrawBatches(true, stats);
    s.DrawBillboards(viewProjection, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    if (present) s.Present(multisampled);
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    s.EvictUnused();
    stats.sceneWidth = s.sceneWidth;
    stats.sceneHeight = s.sceneHeight;
    m_stats = stats;
}

// Everything EndFrame draws from, in the order it was submitted; draws it
// would cull from the view and the shadow map are left out, so what moves
// off screen changes nothing.
void Renderer::AddToSignature(FrameSignature& out) {
    Impl& s = *m_impl;
    out.Add(s.width);
    out.Add(s.height);
    out.Add(s.sceneWidth);
    out.Add(s.sceneHeight);
    out.Add(m_quality);
    const CameraView& c = s.camera;
    for (float f : {c.fieldOfView, c.nearClip, c.farClip}) out.Add(f);
    out.Add(c.position);
    out.Add(c.rotation);
    out.Add(c.clearColour);
    const Environment& e = s.environment;
    for (const Vec3& v : {e.sunDirection, e.sunColour, e.ambientSky, e.ambientGround, e.fog.colour}) out.Add(v);
    for (float f : {e.sunIntensity, e.fog.start, e.fog.end, e.fog.density}) out.Add(f);
    out.Add(static_cast<int>(e.fog.mode));
    RenderStats unused;
    const bool shadows = ShadowMapEnabled();
    const Mat4 lightViewProjection = shadows ? s.SunViewProjection() : Mat4(1.0f);
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    s.CullOnce(s.camera.Projection(aspect) * s.camera.View(), shadows ? &lightViewProjection : nullptr, unused);
    for (const DrawRecord& d : s.draws) {
        if (!d.inView && !d.inShadowMap) continue;
        out.Add(d.mesh->Id());
        out.Add(d.mesh->Revision());
        out.Add(d.instance.world);
        out.Add(d.instance.colour);
        out.Add(d.instance.emissive);
        out.Add(d.queue);
        out.Add(static_cast<std::uint8_t>(d.blend));
        out.Add(d.lit);
        out.Add(d.castsShadow);
        out.Add(d.inView);
    }
    for (const LocalLight& l : s.lights) {
        out.Add(static_cast<int>(l.type));
        for (const Vec3& v : {l.position, l.direction, l.colour}) out.Add(v);
        for (float f : {l.intensity, l.range, l.spotAngle}) out.Add(f);
    }
    for (const Billboard& b : s.billboards) {
        out.Add(b.position);
        out.Add(b.size);
        out.Add(b.colour);
        out.Add(b.stretch);
        out.Add(static_cast<std::uint8_t>(b.blend));
    }
}

const MeshData& Renderer::BlobShadowMesh() {
    // A rounded rectangle: an opaque core fading to nothing at the rim.
    static const MeshData mesh = [] {
        MeshData m;
        constexpr int SEGMENTS = 24;
        constexpr float CORE = 0.55f;
        m.positions.push_back(Vec3(0.0f));
        m.colours.push_back(Vec4(1.0f));
        for (int ring = 0; ring < 2; ++ring) {
            for (int i = 0; i < SEGMENTS; ++i) {
                const float a = 2.0f * math::PI * static_cast<float>(i) / SEGMENTS;
                // A squircle, so the blob fills the corners of a car's footprint.
                const float c = std::cos(a), sn = std::sin(a);
                const float x = std::copysign(std::pow(std::abs(c), 0.6f), c);
                const float z = std::copysign(std::pow(std::abs(sn), 0.6f), sn);
                const float r = ring == 0 ? CORE : 1.0f;
                m.positions.push_back(Vec3(x * r, 0.0f, z * r));
                m.colours.push_back(Vec4(1, 1, 1, ring == 0 ? 1.0f : 0.0f));
            }
        }
        // Upward-facing: cross(b - a, c - a) along +y.
        for (std::uint32_t i = 0; i < SEGMENTS; ++i) {
            const std::uint32_t a = 1 + i, b = 1 + (i + 1) % SEGMENTS;
            m.indices.insert(m.indices.end(), {0u, b, a});
            const std::uint32_t oa = a + SEGMENTS, ob = b + SEGMENTS;
            m.indices.insert(m.indices.end(), {a, b, ob, a, ob, oa});
        }
        m.normals.assign(m.positions.size(), Vec3(0, 1, 0));
        return m;
    }();
    return mesh;
}

Material Renderer::BlobShadowMaterial(float opacity) {
    Material m;
    m.baseColour = Vec4(0.0f, 0.0f, 0.02f, opacity);
    m.blend = BlendMode::Alpha;
    m.lit = false;
    m.castsShadow = false;
    m.queue = -100;
    return m;
}

}  // namespace engine
