#pragma once
// Stretches a scene drawn below full scale over the back buffer by drawing
// one textured triangle with bilinear filtering. Software rasterisers (the
// browser's fallback WebGL among them) run a scaled framebuffer blit several
// times slower than the same stretch as a draw, and at a phone's pixel
// density that blit cost more than the whole scene.
namespace engine {

class ScenePresenter {
public:
    ScenePresenter() = default;
    ScenePresenter(const ScenePresenter&) = delete;
    ScenePresenter& operator=(const ScenePresenter&) = delete;
    ~ScenePresenter();

    // Draws `texture` over the whole of the bound framebuffer's `width` x
    // `height`; blending is left off, depth test and culling on. Builds its
    // program on first use; false (and nothing drawn, for good) when the
    // driver refuses it, so the caller stretches some other way.
    bool Draw(unsigned int texture, int width, int height);

private:
    bool Ready();

    unsigned int m_program = 0;
    unsigned int m_vao = 0;
    int m_textureLocation = -1;
    bool m_failed = false;
};

}  // namespace engine
