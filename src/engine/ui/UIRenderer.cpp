/*
 * Draws a UIDrawList with OpenGL, using one shader program for text, pictures and plain shapes.
 * Init builds the program and the buffers and must succeed before Draw is called. Draw first
 * brings the glyph atlas and any new pictures to the GPU, then refills the vertex buffer and sends
 * the batches in list order, changing only the picture texture between them. Whatever differs from
 * quad to quad travels in the vertices, so a batch sets no uniforms. The GL context must be
 * current throughout, in the destructor too.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/render/Shaders.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UIPicture.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Positions come in screen pixels from the bottom left and map to clip space: x 405 on a screen
// 540 wide becomes 405 / 540 * 2 - 1 = 0.5. The fragment shader reads aShape as half width, half
// height, corner radius and edge softness; aFill as method, amount, origin and turning direction;
// aStyle as mode, ring width, outline width and the scale of text distances; aClip as left,
// bottom, right and top. Text coordinates come in atlas texels and are divided by the atlas size
// there, picture coordinates as fractions.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aColour2;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
layout(location = 7) in vec4 aStyle;
layout(location = 8) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
flat out vec4 vColour2;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vStyle;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vColour = aColour;
    vColour2 = aColour2;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vStyle = aStyle;
    vClip = aClip;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Everything but the position, the texture coordinates and the gradient's
// colour is the same at the four corners of a quad, so it is passed flat:
// software rasterisers interpolate each smooth input at every pixel.
//
// Modes: 0 picture, 1 distance-field text, 2 plain shape. Shapes and pictures
// are cut to a rounded rectangle (optionally a ring) with a one-pixel smooth
// edge, outlined inside the edge, and masked by the fill. Text reads its edge
// distance from the atlas; the outline grows around the face. Everything is
// clipped to the element's clip rectangle.
const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColour;
flat in vec4 vColour2;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vStyle;
flat in vec4 vClip;
// Text reads the atlas and pictures their own texture, each from a unit of
// its own, so that text and pictures draw with one sampler setup: software
// and mobile drivers compile a shader again for every new one.
uniform sampler2D uAtlas;
uniform sampler2D uPicture;
layout(location = 0) out vec4 oColour;

const float TAU = 6.28318530718;

// The face inside the outline: `faceCover` is how much of the pixel is face
// rather than outline, `cover` how much is either. A see-through face does
// not show the outline through it.
vec4 Compose(vec4 face, vec4 outline, float faceCover, float cover) {
    vec4 f = vec4(face.rgb * face.a, face.a);
    vec4 o = vec4(outline.rgb * outline.a, outline.a);
    vec4 m = mix(o, f, faceCover) * cover;
    return vec4(m.rgb / max(m.a, 1e-5), m.a);
}

float FillMask(vec2 p, vec2 halfSize) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    if (method == 0 || amount >= 1.0) return 1.0;
    int origin = int(vFill.z + 0.5);
    if (method == 1) {
        float x = origin == 0 ? p.x + halfSize.x : halfSize.x - p.x;
        return clamp(amount * 2.0 * halfSize.x - x + 0.5, 0.0, 1.0);
    }
    if (method == 2) {
        float y = origin == 0 ? p.y + halfSize.y : halfSize.y - p.y;
        return clamp(amount * 2.0 * halfSize.y - y + 0.5, 0.0, 1.0);
    }
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    // Angle from the start direction, growing clockwise (or the other way).
    float cross2 = (p.x * start.y - p.y * start.x) * vFill.w;
    float angle = atan(cross2, dot(p, start));
    if (angle < 0.0) angle += TAU;
    return clamp((amount * TAU - angle) * length(p) + 0.5, 0.0, 1.0);
}

void main() {
    vec2 frag = gl_FragCoord.xy;
    if (frag.x < vClip.x || frag.y < vClip.y || frag.x > vClip.z || frag.y > vClip.w) discard;
    int mode = int(vStyle.x + 0.5);
    vec4 colour;
    if (mode == 1) {
        vec2 uv = vUv / vec2(textureSize(uAtlas, 0));
        float d = (texture(uAtlas, uv).r - 128.0 / 255.0) * vStyle.w;
        float soft = max(vShape.w, 1.0);
        float face = clamp(d / soft + 0.5, 0.0, 1.0);
        float outer = clamp((d + vStyle.z) / soft + 0.5, 0.0, 1.0);
        colour = vStyle.z > 0.0 ? Compose(vColour, vColour2, face / max(outer, 1e-5), outer)
                                : vec4(vColour.rgb, vColour.a * face);
    } else {
        vec4 base = vColour;
        if (mode == 0) base *= texture(uPicture, vUv);
        vec2 halfSize = vShape.xy;
        float radius = vShape.z;
        vec2 q = abs(vLocal) - halfSize + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float soft = max(vShape.w, 1.0);
        float cover = clamp(0.5 - d / soft, 0.0, 1.0);
        if (vStyle.y > 0.0) cover *= clamp(0.5 + d + vStyle.y, 0.0, 1.0);
        cover *= FillMask(vLocal, halfSize);
        if (vStyle.z > 0.0) {
            float inner = clamp(0.5 - (d + vStyle.z), 0.0, 1.0);
            colour = Compose(base, vColour2, inner, cover);
        } else {
            colour = vec4(base.rgb, base.a * cover);
        }
    }
    if (colour.a <= 0.0) discard;
    oColour = colour;
}
)";

// The GPU copy of one picture. The weak pointer lets UploadPictures see when the last owner has
// let go, without the texture itself keeping the pixels alive.
struct PictureTexture {
    GLuint id = 0;
    std::weak_ptr<const UIPicture> picture;
};

}  // namespace

// Owns every GL object of the renderer. A name of 0 means not made yet, which lets the destructor
// run after an Init that stopped halfway.
struct UIRenderer::Impl {
    GLuint program = 0;
    GLint screenLocation = -1;
    GLint atlasLocation = -1;
    GLint pictureLocation = -1;
    GLuint noPicture = 0;  // bound for pictures while a frame has none: one white texel
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    // Quads the index buffer covers so far; EnsureIndices raises it and nothing lowers it.
    std::size_t indexQuads = 0;
    GLuint atlas = 0;
    // The atlas revision and height last uploaded, which UploadAtlas compares to choose between no
    // upload, a refill and a new allocation.
    std::uint64_t atlasRevision = 0;
    int atlasHeight = 0;
    std::unordered_map<std::uint64_t, PictureTexture> pictures;

    ~Impl() {
        if (program) glDeleteProgram(program);
        if (vao) glDeleteVertexArrays(1, &vao);
        const GLuint buffers[2] = {vbo, ibo};
        // Needs no test like its neighbours, since GL ignores the name 0 here.
        glDeleteBuffers(2, buffers);
        if (atlas) glDeleteTextures(1, &atlas);
        if (noPicture) glDeleteTextures(1, &noPicture);
        for (auto& [key, texture] : pictures) glDeleteTextures(1, &texture.id);
    }

    void SetUpVertexArray() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        struct Attribute {
            GLint size;
            std::size_t offset;
        };
        // The place in this array is the attribute's location, so the order must match the layout
        // numbers in UI_VERTEX. A field added to one has to be added to the other, with the same
        // number of floats.
        const Attribute attributes[] = {
            {2, offsetof(UIVertex, position)}, {2, offsetof(UIVertex, uv)},    {4, offsetof(UIVertex, colour)},
            {4, offsetof(UIVertex, colour2)},  {2, offsetof(UIVertex, local)}, {4, offsetof(UIVertex, shape)},
            {4, offsetof(UIVertex, fill)},     {4, offsetof(UIVertex, style)}, {4, offsetof(UIVertex, clip)},
        };
        for (GLuint i = 0; i < std::size(attributes); ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                                  reinterpret_cast<void*>(attributes[i].offset));
        }
        // The vertex array remembers the index buffer bound while it is bound itself. That is why
        // this comes before the unbinding, and why Draw never binds the index buffer by name.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBindVertexArray(0);
    }

    // Makes the index buffer long enough for `quads`. The vertex array must be bound, because the
    // upload goes to whatever index buffer it holds.
    void EnsureIndices(std::size_t quads) {
        if (quads <= indexQuads) return;
        // Capacity at least doubles, so a slowly growing interface seldom causes an upload. From
        // nothing, 300 quads give 256, then 512; a later 600 starts from 1024 and stays there.
        std::size_t capacity = std::max<std::size_t>(indexQuads * 2, 256);
        while (capacity < quads) capacity *= 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::uint32_t q = 0; q < capacity; ++q) {
            const std::uint32_t b = q * 4;
            // Two triangles share the corner b and the diagonal to b + 2, so a quad's four
            // vertices must run around its edge. Quad 1 gives 4, 5, 6 and 4, 6, 7. The pattern
            // never depends on the frame, so the buffer is rewritten only to grow.
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexQuads = capacity;
    }

    // Applies to the texture bound at the time. With `mipmaps` the texture needs its full chain of
    // levels, or GL treats it as incomplete and does not sample it properly.
    static void Filtering(bool mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void UploadAtlas() {
        const GlyphAtlas& a = GlyphAtlas::Shared();
        if (atlas && a.Revision() == atlasRevision) return;
        if (!atlas) glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // Rows hold one byte per texel, so they may not end on the four-byte boundary GL expects
        // by default.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The recorded height starts at 0, so the first upload allocates storage. Later a taller
        // atlas needs new storage, while new glyphs at the same height only overwrite the texels.
        if (a.Height() != atlasHeight) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.Width(), a.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, a.Pixels().data());
            Filtering(false);
            atlasHeight = a.Height();
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a.Width(), a.Height(), GL_RED, GL_UNSIGNED_BYTE, a.Pixels().data());
        }
        atlasRevision = a.Revision();
    }

    // The picture and its mipmap levels, halved here rather than by the
    // driver: a software driver builds and runs a blit program per level,
    // the costliest part of the first frame that shows a picture.
    static void UploadMipmaps(const Image& picture) {
        const Image* level = &picture;
        Image smaller;
        for (GLint i = 0;; ++i) {
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level->width, level->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level->rgba.data());
            if (level->width <= 1 && level->height <= 1) return;
            // HalfSize reads the old level in full before its result replaces `smaller`, so it
            // does not matter that `level` may already point there. The loop ends after the 1 x 1
            // level, which completes the chain that the mipmap filter needs.
            smaller = HalfSize(*level);
            level = &smaller;
        }
    }

    void UploadPictures(const UIDrawList& list) {
        for (const auto& p : list.Pictures()) {
            // Uploaded once per id: pixels are not compared again later. A deferred picture is
            // painted further down, at the call to Pixels.
            if (pictures.count(p->id)) continue;
            PictureTexture t;
            t.picture = p;
            glGenTextures(1, &t.id);
            glBindTexture(GL_TEXTURE_2D, t.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            UploadMipmaps(p->Pixels());
            Filtering(true);
            pictures.emplace(p->id, t);
        }
        // Pictures nobody holds any more will not be drawn again.
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (it->second.picture.expired()) {
                glDeleteTextures(1, &it->second.id);
                // Erasing returns the next entry, so the iterator advances here or in the other
                // branch, not in the loop header.
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void MakeNoPicture() {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &noPicture);
        glBindTexture(GL_TEXTURE_2D, noPicture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        Filtering(true);
    }

    // The picture of a batch's texture key; 0 for the atlas, no texture, or a picture not uploaded.
    GLuint PictureFor(std::uint64_t key) const {
        // Both special keys skip the lookup. The atlas has its own texture unit and plain shapes
        // sample nothing, so neither needs a picture.
        const auto it = key == UI_GLYPH_ATLAS || key == UI_NO_TEXTURE ? pictures.end() : pictures.find(key);
        return it == pictures.end() ? 0 : it->second.id;
    }

    // The frame's first picture, bound before anything draws, so that text
    // drawn ahead of it shares the pictures' sampler setup.
    GLuint FirstPicture(const UIDrawList& list) const {
        for (const UIBatch& batch : list.Batches()) {
            if (const GLuint id = PictureFor(batch.texture)) return id;
        }
        return noPicture;
    }
};

UIRenderer::UIRenderer() : m_impl(std::make_unique<Impl>()) {}
UIRenderer::~UIRenderer() = default;

bool UIRenderer::Init(std::string* error) {
    Impl& s = *m_impl;
    s.program = shaders::BuildProgram(UI_VERTEX, UI_FRAGMENT, error);
    // Stops before any other GL object is made; BuildProgram has been given `error` for the
    // reason.
    if (!s.program) return false;
    s.screenLocation = glGetUniformLocation(s.program, "uScreen");
    s.atlasLocation = glGetUniformLocation(s.program, "uAtlas");
    s.pictureLocation = glGetUniformLocation(s.program, "uPicture");
    s.SetUpVertexArray();
    s.MakeNoPicture();
    return true;
}

UIDrawStats UIRenderer::Draw(const UIDrawList& list, int width, int height) {
    UIDrawStats stats;
    // With nothing to draw or no area to draw on, GL state is left untouched and the stats stay at
    // zero.
    if (list.QuadCount() == 0 || width <= 0 || height <= 0) return stats;
    Impl& s = *m_impl;
    // Uploads come first because they bind textures to whichever unit is active; both units are
    // bound afresh below.
    s.UploadAtlas();
    s.UploadPictures(list);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Every quad has the same depth, so the list order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colours are not premultiplied, hence source alpha for them. Alpha itself adds
    // up with a factor of one, so an opaque screen stays opaque: a half-covered pixel gives 0.5 +
    // 1 * 0.5 = 1, where source alpha would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform2f(s.screenLocation, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s.atlasLocation, 0);
    glUniform1i(s.pictureLocation, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    GLuint picture = s.FirstPicture(list);
    // Unit 1 stays active through the loop, so the binds there change the picture and leave the
    // atlas on unit 0 alone.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, picture);

    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UIVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    // Must follow the binding of the vertex array, which supplies the index buffer to fill.
    s.EnsureIndices(list.QuadCount());
    for (const UIBatch& batch : list.Batches()) {
        const GLuint wanted = s.PictureFor(batch.texture);
        // A batch of text or plain shapes wants 0 and keeps the current picture bound, so pictures
        // separated by text do not cause needless binds.
        if (wanted && wanted != picture) {
            picture = wanted;
            glBindTexture(GL_TEXTURE_2D, picture);
        }
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at index 60, byte 240, and 3 quads make 18 indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    stats.quads = static_cast<int>(list.QuadCount());
    // Makes unit 0 active again, unbinds the vertex array so later buffer calls cannot alter it,
    // and leaves blending off and depth testing on for whatever draws next.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return stats;
}

}  // namespace engine
