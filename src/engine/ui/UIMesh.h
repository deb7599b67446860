#pragma once
// The UI's draw data: quads in screen pixels, grouped into batches that
// each take one texture. Every quad carries what the UI shader needs to shade
// it on its own (rounded-rectangle shape, fill, outline, text distance field,
// clip rectangle), so quads of different looks share one draw call and only
// a change of texture starts a new batch. Untextured shapes never break a
// batch: they join whatever texture the current batch has.
//
// Building the list is plain CPU work: tests read it without a GL context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {

struct UIPicture;

struct UIVertex {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;
    Vec4 colour;
    Vec4 colour2;  // outline colour
    Vec2 local;    // shapes: pixels from the shape's centre
    Vec4 shape;    // shapes: half width, half height, corner radius, edge softness (pixels)
    Vec4 fill;     // fill method, amount, origin, direction (+1 clockwise)
    Vec4 style;    // draw mode, ring thickness, outline width, distance scale (text)
    Vec4 clip;     // min x, min y, max x, max y (screen pixels)
};

enum class UIDrawMode { Picture = 0, Text = 1, Shape = 2 };

// Texture keys of a batch: none, the shared glyph atlas, or a picture's id.
constexpr std::uint64_t UI_NO_TEXTURE = 0;
constexpr std::uint64_t UI_GLYPH_ATLAS = 1;

struct UIBatch {
    std::uint64_t texture = UI_NO_TEXTURE;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct UIDrawStats {
    int drawCalls = 0;
    int quads = 0;
};

class UIDrawList {
public:
    void Clear();
    // Four corners: bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const UIVertex (&corners)[4], std::uint64_t texture);
    // Keeps a picture alive until the list is drawn (the renderer uploads it).
    void UsePicture(const std::shared_ptr<const UIPicture>& picture);

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<UIBatch>& Batches() const { return m_batches; }
    const std::vector<std::shared_ptr<const UIPicture>>& Pictures() const { return m_pictures; }
    std::size_t QuadCount() const { return m_vertices.size() / 4; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<UIBatch> m_batches;
    std::vector<std::shared_ptr<const UIPicture>> m_pictures;
};

// Where and how an element draws: its local frame to screen pixels, the clip
// rectangle it draws within and the opacity inherited from above.
struct UIDrawContext {
    Mat3 toScreen{1.0f};
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    float alpha = 1.0f;
};

enum class UIFillMethod { None, Horizontal, Vertical, Radial };

// The look of one shape quad.
struct UIShapeStyle {
    Vec4 colourTop{1.0f};     // at the shape's top edge
    Vec4 colourBottom{1.0f};  // at its bottom edge (the same for a flat colour)
    Vec4 outlineColour{0.0f};
    float outlineWidth = 0.0f;   // canvas units
    float cornerRadius = 0.0f;   // canvas units
    float ringThickness = 0.0f;  // canvas units; 0 fills the shape
    float softness = 0.0f;       // screen pixels of edge blur (0: crisp)
    UIFillMethod fillMethod = UIFillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    UIDrawMode mode = UIDrawMode::Shape;
};

// Adds the part `part` (local frame) of the shape `shape`, textured with
// `uv0`..`uv1` (bottom-left to top-right) when the style is a picture.
void AddShapeQuad(UIDrawList& list, const UIDrawContext& context, const UIRect& part, const UIRect& shape,
                  const UIShapeStyle& style, Vec2 uv0, Vec2 uv1, std::uint64_t texture);

// The look of one glyph quad from the distance-field atlas.
struct UIGlyphStyle {
    Vec4 colour{1.0f};
    Vec4 outlineColour{0.0f};
    float outlineWidth = 0.0f;  // screen pixels
    float softness = 0.0f;      // screen pixels
    float distanceScale = 1.0f; // screen pixels per unit of the stored distance
};

void AddGlyphQuad(UIDrawList& list, const UIDrawContext& context, const UIRect& quad, Vec2 uv0, Vec2 uv1,
                  const UIGlyphStyle& style);

}  // namespace engine
