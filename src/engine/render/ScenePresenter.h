#pragma once
// Stretches a scene drawn below full scale over the back buffer by drawing
// one textured triangle with bilinear filtering. Software rasterisers (the
// browser's fallback WebGL among them) run a scaled framebuffer blit several
// times slower than the same stretch as a draw, and at a phone's pixel
// density that blit cost more than the whole scene.
#include <string>

namespace engine {

class ScenePresenter {
public:
    ScenePresenter() = default;
    ScenePresenter(const ScenePresenter&) = delete;
    ScenePresenter& operator=(const ScenePresenter&) = delete;
    ~ScenePresenter();

    // Needs a current context; false with `error` set when the program fails.
    bool Init(std::string* error);
    // Draws `texture` over the whole of the bound framebuffer's `width` x
    // `height`; blending is left off, depth test and culling on.
    void Draw(unsigned int texture, int width, int height) const;

private:
    unsigned int m_program = 0;
    unsigned int m_vao = 0;
    int m_textureLocation = -1;
};

}  // namespace engine
