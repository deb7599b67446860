/*
 * Turns an image's settings into quads: an optional shadow first, so that it lies beneath, then
 * one quad for the shape or up to nine for a sliced picture. Build decides what needs drawing and
 * fits the rectangle, Style gathers the look that the quads of the shape share, and BuildSliced
 * cuts the rectangle along the picture's borders.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/UIPicture.h"

#include <algorithm>

namespace engine {

void UIImage::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UIImage::SetPicture(const std::string& path) { picture = UIPicture::Load(path); }

UIShapeStyle UIImage::Style() const {
    UIShapeStyle s;
    const Vec4 top = DrawColour();
    s.colourTop = top;
    // DrawColour already includes the tint; the gradient's bottom and the outline need it applied
    // here, or a pressed look would change only part of the image.
    s.colourBottom = gradient ? gradientBottom * Tint() : top;
    s.outlineColour = outlineColour * Tint();
    s.outlineWidth = outlineWidth;
    s.cornerRadius = cornerRadius;
    s.ringThickness = ringThickness;
    s.fillMethod = fillMethod;
    s.fillAmount = m_fillAmount;
    s.fillOrigin = fillOrigin;
    s.fillClockwise = fillClockwise;
    s.mode = picture ? UIDrawMode::Picture : UIDrawMode::Shape;
    return s;
}

UIRect UIImage::FittedRect(const UIRect& rect) const {
    // The height checks guard the divisions below. A 200 by 100 picture has an aspect of 2, so in
    // a 300 by 100 rectangle the width drops to 200 and the result is centred.
    if (!preserveAspect || !picture || picture->Height() == 0 || rect.size.y <= 0.0f) return rect;
    const float aspect = static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
    Vec2 size = rect.size;
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    return {rect.Center() - size * 0.5f, size};
}

void UIImage::Build(UIDrawList& list, const UIDrawContext& context, const UIRect& rect) {
    // Invisible images (a transparent hit area) still catch the pointer, but draw nothing.
    const bool outlined = outlineWidth > 0.0f && outlineColour.a > 0.0f;
    if (DrawColour().a <= 0.0f && !outlined) return;
    if (fillMethod != UIFillMethod::None && m_fillAmount <= 0.0f) return;
    const UIRect shape = FittedRect(rect);
    if (shadow && shadowColour.a > 0.0f) {
        UIShapeStyle s;
        Vec4 c = shadowColour;
        // The shadow fades with the image's own alpha: 0.35 at half alpha becomes 0.175. Inherited
        // opacity is applied later, in AddShapeQuad.
        c.a *= DrawColour().a;
        s.colourTop = s.colourBottom = c;
        s.cornerRadius = cornerRadius;
        // The style takes its softness in screen pixels, unlike its other lengths, so canvas units
        // are converted here: 8 units at a scale of 1.5 give 12 pixels.
        s.softness = shadowSoftness * ui::AxisScale(context.toScreen).y;
        const UIRect shadowShape{shape.min + shadowOffset, shape.size};
        // The quad extends past the shadow's shape by the softness on each side, to leave room for
        // the blur: a 100 by 40 shadow with softness 8 gets a 116 by 56 quad.
        const UIRect grown{shadowShape.min - Vec2(shadowSoftness), shadowShape.size + Vec2(shadowSoftness * 2.0f)};
        AddShapeQuad(list, context, grown, shadowShape, s, Vec2(0.0f), Vec2(1.0f), UI_NO_TEXTURE);
    }
    const UIShapeStyle style = Style();
    if (!picture) {
        AddShapeQuad(list, context, shape, shape, style, Vec2(0.0f), Vec2(1.0f), UI_NO_TEXTURE);
        return;
    }
    list.UsePicture(picture);
    if (type == UIImageType::Sliced) {
        BuildSliced(list, context, shape, style);
        return;
    }
    // Picture rows run top to bottom: v = 0 is the top.
    AddShapeQuad(list, context, shape, shape, style, Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f), picture->id);
}

void UIImage::BuildSliced(UIDrawList& list, const UIDrawContext& context, const UIRect& rect,
                          const UIShapeStyle& style) {
    const Vec2 pictureSize(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()));
    const float unit = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    // Borders in canvas units, shrunk together if the rectangle is smaller than both.
    Vec4 border = slice * unit;
    // Two borders of 20 in a width of 30 shrink by 0.75 to 15 each. The middle column is then
    // empty and is skipped below.
    const float fitX = border.x + border.z > rect.size.x ? rect.size.x / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > rect.size.y ? rect.size.y / (border.y + border.w) : 1.0f;
    border *= Vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.Max().x - border.z, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.Max().y - border.w, rect.Max().y};
    // Texture u runs left to right; v runs top (0) to bottom (1).
    const float us[4] = {0.0f, slice.x / pictureSize.x, 1.0f - slice.z / pictureSize.x, 1.0f};
    // These use the unshrunk slice, so a squeezed border still shows its whole strip of art. A
    // bottom border of 16 in a 64 pixel high picture ends at v = 0.75.
    const float vs[4] = {1.0f, 1.0f - slice.y / pictureSize.y, slice.w / pictureSize.y, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const UIRect part{Vec2(xs[col], ys[row]), Vec2(xs[col + 1] - xs[col], ys[row + 1] - ys[row])};
            if (part.size.x <= 0.0f || part.size.y <= 0.0f) continue;
            // The whole rectangle goes in as the shape, so rounding, gradient and fill run across
            // the parts as if they were one quad.
            AddShapeQuad(list, context, part, rect, style, Vec2(us[col], vs[row]), Vec2(us[col + 1], vs[row + 1]),
                         picture->id);
        }
    }
}

}  // namespace engine
