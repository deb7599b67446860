/*
 * Builds the vertices of shape and glyph quads and groups them into batches by texture.
 * AddShapeQuad and AddGlyphQuad convert a rectangle and its style to screen pixels, repeat the
 * style in all four vertices and pass them to AddQuad, which extends the last batch or starts
 * another. Quads are only appended, never reordered, so the order of calls is the order of
 * drawing.
 */
#include "engine/ui/UIMesh.h"

#include <algorithm>

namespace engine {

void UIDrawList::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_pictures.clear();
}

void UIDrawList::AddQuad(const UIVertex (&corners)[4], std::uint64_t texture) {
    // Taken before the insert, so it is the index of the quad being added.
    const auto quad = static_cast<std::uint32_t>(m_vertices.size() / 4);
    m_vertices.insert(m_vertices.end(), std::begin(corners), std::end(corners));
    if (!m_batches.empty()) {
        UIBatch& last = m_batches.back();
        // An untextured batch takes on the first texture that arrives. A shape, a quad of texture
        // 7, another shape and a glyph give two batches: three quads with texture 7, then one with
        // the atlas.
        if (texture == UI_NO_TEXTURE || texture == last.texture || last.texture == UI_NO_TEXTURE) {
            if (last.texture == UI_NO_TEXTURE) last.texture = texture;
            ++last.quadCount;
            return;
        }
    }
    m_batches.push_back({texture, quad, 1});
}

void UIDrawList::UsePicture(const std::shared_ptr<const UIPicture>& picture) {
    // A picture used by many images is held once; null is ignored.
    if (picture && std::find(m_pictures.begin(), m_pictures.end(), picture) == m_pictures.end()) {
        m_pictures.push_back(picture);
    }
}

namespace {

Vec4 ClipOf(const UIDrawContext& c) { return c.clip; }

// The order matches the one AddQuad expects, and the uv arrays below follow it.
void Corners(const UIRect& r, Vec2 (&out)[4]) {
    out[0] = r.min;
    out[1] = Vec2(r.min.x + r.size.x, r.min.y);
    out[2] = r.Max();
    out[3] = Vec2(r.min.x, r.min.y + r.size.y);
}

}  // namespace

void AddShapeQuad(UIDrawList& list, const UIDrawContext& context, const UIRect& part, const UIRect& shape,
                  const UIShapeStyle& style, Vec2 uv0, Vec2 uv1, std::uint64_t texture) {
    // Distances are shaded in screen pixels: scale the shape by the frame's axes.
    const Vec2 axis = ui::AxisScale(context.toScreen);
    // Lengths without a direction, such as the radius and outline, take the smaller scale, so
    // under uneven scaling the radius still fits both half sizes.
    const float minAxis = std::min(axis.x, axis.y);
    const Vec2 half = shape.size * 0.5f;
    // A radius of 30 on a 100 by 40 shape is cut to 20, which makes the short ends round.
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y));
    const Vec4 shapeParams(half * axis, radius * minAxis, style.softness);
    const float direction = style.fillClockwise ? 1.0f : -1.0f;
    const Vec4 fill(static_cast<float>(style.fillMethod), std::clamp(style.fillAmount, 0.0f, 1.0f),
                    static_cast<float>(style.fillOrigin), direction);
    const Vec4 params(static_cast<float>(style.mode), style.ringThickness * minAxis, style.outlineWidth * minAxis, 0.0f);
    Vec4 outline = style.outlineColour;
    outline.a *= context.alpha;

    Vec2 p[4];
    Corners(part, p);
    const Vec2 uv[4] = {uv0, Vec2(uv1.x, uv0.y), uv1, Vec2(uv0.x, uv1.y)};
    // Parts of a sliced picture map their own piece of the texture; for a
    // single quad the part is the shape and the mapping is the whole range.
    UIVertex v[4];
    for (int i = 0; i < 4; ++i) {
        // The height is taken within the whole shape, not the part, so a gradient continues across
        // the pieces of a sliced picture. A shape without height takes the bottom colour.
        const float t = shape.size.y > 0.0f ? std::clamp((p[i].y - shape.min.y) / shape.size.y, 0.0f, 1.0f) : 0.0f;
        Vec4 colour = style.colourBottom + (style.colourTop - style.colourBottom) * t;
        colour.a *= context.alpha;
        v[i].position = ui::Apply(context.toScreen, p[i]);
        v[i].uv = uv[i];
        v[i].colour = colour;
        v[i].colour2 = outline;
        // Measured from the shape's centre even for a part, and scaled but not rotated, so it
        // matches the half sizes in shapeParams.
        v[i].local = (p[i] - shape.Center()) * axis;
        v[i].shape = shapeParams;
        v[i].fill = fill;
        v[i].style = params;
        v[i].clip = ClipOf(context);
    }
    list.AddQuad(v, texture);
}

void AddGlyphQuad(UIDrawList& list, const UIDrawContext& context, const UIRect& quad, Vec2 uv0, Vec2 uv1,
                  const UIGlyphStyle& style) {
    Vec2 p[4];
    Corners(quad, p);
    // Atlas rows run top to bottom: uv0 is the glyph's top-left texel.
    const Vec2 uv[4] = {Vec2(uv0.x, uv1.y), uv1, Vec2(uv1.x, uv0.y), uv0};
    Vec4 colour = style.colour;
    colour.a *= context.alpha;
    Vec4 outline = style.outlineColour;
    outline.a *= context.alpha;
    UIVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = ui::Apply(context.toScreen, p[i]);
        v[i].uv = uv[i];
        v[i].colour = colour;
        v[i].colour2 = outline;
        v[i].local = Vec2(0.0f);
        v[i].shape = Vec4(0.0f, 0.0f, 0.0f, style.softness);
        v[i].fill = Vec4(0.0f);
        // Glyph lengths are already in screen pixels, so unlike those of a shape they are not
        // scaled here.
        v[i].style = Vec4(static_cast<float>(UIDrawMode::Text), 0.0f, style.outlineWidth, style.distanceScale);
        v[i].clip = ClipOf(context);
    }
    list.AddQuad(v, UI_GLYPH_ATLAS);
}

}  // namespace engine
