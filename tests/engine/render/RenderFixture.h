#pragma once
// Opens a small hidden window (offscreen EGL when there is no display) and a
// renderer for pixel checks. Tests that need GL skip when no context can be made.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override;

    // Renders one frame with what `draw` submits and reads it back.
    template <class F>
    Image Frame(const CameraView& camera, const Environment& env, F&& draw) {
        m_renderer->BeginFrame(camera, env, m_window->Width(), m_window->Height());
        draw(*m_renderer);
        m_renderer->EndFrame();
        Image image = m_window->ReadFrame();
        m_window->Swap();
        return image;
    }

    // Camera at the origin looking down +z.
    static CameraView ForwardCamera();
    // No fog, no sun, no ambient: only what a test adds shows.
    static Environment DarkEnvironment();

    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
};

// A unit cube centred on the origin (outward winding), one colour.
MeshData MakeCube(const Vec4& colour = Vec4(1.0f));
// A square in the x-y plane facing -z (towards a camera looking down +z).
MeshData MakeQuadFacingMinusZ(float halfSize, const Vec4& colour = Vec4(1.0f));
Vec3 PixelAt(const Image& image, int x, int y);  // 0..1 RGB

}  // namespace engine::test
