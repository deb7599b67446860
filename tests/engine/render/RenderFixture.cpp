/*
 * Opens a hidden 160 x 120 window, starts a renderer at quality level 3 in it, and supplies the
 * neutral camera, environment and meshes that pixel checks are built from. The window is opened
 * first because the renderer starts on its GL context. Meshes are generated in code, so expected
 * colours and positions follow from the numbers here.
 */
#include "RenderFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "support/GlUnderEmulation.h"

namespace engine::test {

void RenderFixture::SetUp() {
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.allowOffscreen = true;
    options.vsync = false;
    KESTROVA_SKIP_GL_UNDER_EMULATION();
    std::string error;
    m_window = Window::Open(options, &error);
    // GTEST_SKIP returns from this function only, leaving both pointers null, so a derived SetUp
    // must test m_window before going on.
    if (!m_window) GTEST_SKIP() << "no GL context: " << error;
    m_renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(m_renderer->Init(&error)) << error;
    m_renderer->SetQualityLevel(3);
}

CameraView RenderFixture::ForwardCamera() {
    CameraView c;
    c.position = Vec3(0.0f);
    c.fieldOfView = 60.0f;
    c.nearClip = 0.1f;
    c.farClip = 500.0f;
    c.clearColour = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return c;
}

Environment RenderFixture::DarkEnvironment() {
    Environment e;
    e.sunIntensity = 0.0f;
    e.ambientSky = Vec3(0.0f);
    e.ambientGround = Vec3(0.0f);
    e.fog.mode = FogMode::None;
    return e;
}

MeshData MakeCube(const Vec4& colour) {
    MeshData m;
    // Each face: outward normal n, with axes u, v such that cross(u, v) = n.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);  // cross(u, v) = cross(u, cross(n, u)) = n
        // Faces share no vertices, because each corner needs its face's own normal: 24 vertices
        // and 36 indices. The third face starts at base 8 and adds 8, 9, 10, 8, 10, 11.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const Vec3 c = n * 0.5f;
        m.positions.push_back(c - u * 0.5f - v * 0.5f);
        m.positions.push_back(c + u * 0.5f - v * 0.5f);
        m.positions.push_back(c + u * 0.5f + v * 0.5f);
        m.positions.push_back(c - u * 0.5f + v * 0.5f);
        for (int i = 0; i < 4; ++i) {
            m.normals.push_back(n);
            m.colours.push_back(colour);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

// h is half the side. With h = 1 the first triangle gives cross((0, 2, 0), (2, 2, 0)) = (0, 0,
// -4).
MeshData MakeQuadFacingMinusZ(float h, const Vec4& colour) {
    MeshData m;
    // cross(b - a, c - a) must point to -z.
    m.positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m.normals.assign(4, Vec3(0, 0, -1));
    m.colours.assign(4, colour);
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Vec3 PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return Vec3(p[0], p[1], p[2]) / 255.0f;
}

}  // namespace engine::test
