/*
 * Covers the bound framebuffer with a texture by drawing three vertices whose positions come from
 * their index, so no vertex buffer is needed. Draw first asks Ready, which builds the program and
 * vertex array on the first call and from then on just repeats the outcome. Building, drawing and
 * deleting all need a current GL context.
 */
#include "engine/render/ScenePresenter.h"

#include "engine/core/Log.h"
#include "engine/render/Shaders.h"

#include <string>

#include <epoxy/gl.h>

namespace engine {

namespace {

// One triangle that covers the screen, placed from the vertex index alone.
const char* const PRESENT_VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const PRESENT_FRAGMENT = R"(
uniform sampler2D uScene;
in vec2 vUv;
out vec4 oColour;
void main() {
    oColour = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

}  // namespace

ScenePresenter::~ScenePresenter() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool ScenePresenter::Ready() {
    // Once either field is set the outcome is final, so a refused program is warned about once and
    // not rebuilt every frame.
    if (m_program || m_failed) return m_program != 0;
    std::string error;
    m_program = shaders::BuildProgram(PRESENT_VERTEX, PRESENT_FRAGMENT, &error);
    if (!m_program) {
        m_failed = true;
        Log::Warning(Str("the scene is stretched by a blit: ", error));
        return false;
    }
    m_textureLocation = glGetUniformLocation(m_program, "uScene");
    glGenVertexArrays(1, &m_vao);  // core profiles draw nothing without a bound vertex array
    return true;
}

bool ScenePresenter::Draw(unsigned int texture, int width, int height) {
    if (!Ready()) return false;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(m_textureLocation, 0);
    glBindVertexArray(m_vao);
    // Indices 0, 1 and 2 give clip positions (-1, -1), (3, -1) and (-1, 3); clipping leaves the
    // screen, where vUv runs from 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);  // never left bound while the scene draws into it
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return true;
}

}  // namespace engine
