/*
 * Lays out a string inside a rectangle and emits its glyphs as textured quads. Measuring, caret
 * placement and drawing share one cached layout, which LayoutIn rebuilds when the text, a face,
 * the rectangle size or a layout setting differs from the last call. The applied font size lives
 * in that cache too, so it is read only after a layout call. Build then draws the glyphs in up to
 * two passes, the shadow first and the text over it.
 */
#include "engine/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIElement.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds the number of layouts per rebuild. Wrapped text at size 100 is still near 19.5 after 40
// steps of 4%, so very large text can stop above minFontSize.
constexpr int MAX_SHRINK_STEPS = 40;
constexpr float FIT_SLACK = 0.01f;  // canvas units a text may exceed its rectangle by and still fit

// The share of the spare space that goes before the text: a 120 wide line centred in 200 starts at
// 40.
float AlignFactor(TextAlignX a) { return a == TextAlignX::Left ? 0.0f : a == TextAlignX::Center ? 0.5f : 1.0f; }
float AlignFactor(TextAlignY a) { return a == TextAlignY::Top ? 0.0f : a == TextAlignY::Middle ? 0.5f : 1.0f; }

bool Fits(const TextBlock& block, Vec2 rect) {
    return block.size.x <= rect.x + FIT_SLACK && block.size.y <= rect.y + FIT_SLACK;
}

}  // namespace

UIText::UIText() { catchesPointer = false; }

// An explicit font wins over the bold flag. The default faces are fetched once and kept for the
// life of the program; bold falls back to regular, and the result can still be null, which callers
// check.
Font* UIText::RegularFace() const {
    if (font) return font.get();
    static const std::shared_ptr<Font> regular = Font::Regular();
    static const std::shared_ptr<Font> boldFont = Font::Bold();
    return bold ? (boldFont ? boldFont.get() : regular.get()) : regular.get();
}

Font* UIText::BoldFace() const {
    static const std::shared_ptr<Font> boldFont = Font::Bold();
    // With an explicit font, bold runs use that same face.
    if (font) return font.get();
    return boldFont ? boldFont.get() : RegularFace();
}

UIRect UIText::LocalRect() const {
    const UIElement* r = ui::FindExact<UIElement>(Object());
    return r ? r->Rect() : UIRect{};
}

TextBlock UIText::LayoutAt(float size, float maxWidth) const {
    TextLayoutSettings s;
    s.regular = RegularFace();
    s.bold = BoldFace();
    s.size = size;
    s.lineSpacing = lineSpacing;
    s.maxWidth = maxWidth;
    s.richText = richText;
    return LayoutText(m_text, s);
}

// A width of 0 means no wrapping. This bypasses the cache, so every call lays the text out again.
Vec2 UIText::PreferredSize() const { return LayoutAt(fontSize, 0.0f).size; }

const TextBlock& UIText::Layout() const { return LayoutIn(LocalRect().size); }

// Returns a reference into the cache, so a later call with another size or changed settings
// overwrites what the caller holds. A new setting that affects layout must join both the
// comparison and the copies below. Colours and alignment are left out because they are applied
// after layout.
const TextBlock& UIText::LayoutIn(Vec2 rectSize) const {
    Cache& c = m_cache;
    const bool same = c.text == m_text && c.regular == RegularFace() && c.boldFace == BoldFace() &&
                      c.fontSize == fontSize && c.lineSpacing == lineSpacing && c.minFontSize == minFontSize &&
                      c.rectSize == rectSize && c.wrap == wrap && c.autoShrink == autoShrink && c.richText == richText;
    if (same) return c.block;
    c.text = m_text;
    c.regular = RegularFace();
    c.boldFace = BoldFace();
    c.fontSize = fontSize;
    c.lineSpacing = lineSpacing;
    c.minFontSize = minFontSize;
    c.rectSize = rectSize;
    c.wrap = wrap;
    c.autoShrink = autoShrink;
    c.richText = richText;

    // At least 1, because a zero-width rectangle would otherwise pass 0 and turn wrapping off.
    const float maxWidth = wrap ? std::max(rectSize.x, 1.0f) : 0.0f;
    float size = fontSize;
    c.block = LayoutAt(size, maxWidth);
    // A minFontSize above fontSize must not enlarge the text.
    const float floorSize = std::min(minFontSize, fontSize);
    for (int step = 0; autoShrink && step < MAX_SHRINK_STEPS && !Fits(c.block, rectSize) && size > floorSize; ++step) {
        // Unwrapped text scales linearly with its size; wrapped text re-flows,
        // so it steps down more carefully.
        float next = size - std::max(0.5f, size * 0.04f);
        if (!wrap && c.block.size.x > 0.0f && c.block.size.y > 0.0f) {
            // Jumps close to the fitting size, rounded down to a half unit. Text at size 28 that
            // is 150 wide in a 100 wide rectangle gives 18.67, so 18.5 is tried next instead of
            // 26.88.
            const float factor = std::min(rectSize.x / c.block.size.x, rectSize.y / c.block.size.y);
            next = std::min(next, std::floor(size * factor * 2.0f) / 2.0f);
        }
        size = std::max(next, floorSize);
        c.block = LayoutAt(size, maxWidth);
    }
    c.appliedSize = size;
    return c.block;
}

float UIText::AppliedFontSize() const {
    // Refreshes the cache, since appliedSize belongs to the last layout made.
    Layout();
    return m_cache.appliedSize;
}

Vec2 UIText::BlockOrigin() const { return BlockOriginIn(LocalRect()); }

// The y axis points up, so the spare height is taken off the top edge: a 40 tall block in the
// middle of a rectangle from 0 to 100 has its top at 70. A block taller than the rectangle spills
// out evenly when in the middle. The x stays at the left edge because each line is aligned by
// itself later.
Vec2 UIText::BlockOriginIn(const UIRect& rect) const {
    const TextBlock& block = LayoutIn(rect.size);
    const float top = rect.Max().y - (rect.size.y - block.size.y) * AlignFactor(alignY);
    return Vec2(rect.min.x, top);
}

Vec2 UIText::CaretPosition() const {
    const TextBlock& block = Layout();
    // Needs a layout with at least one line, even for empty text.
    const LaidOutLine& line = block.lines.back();
    const UIRect rect = LocalRect();
    const Vec2 origin = BlockOrigin();
    // Alignment uses the line's width, as in BuildGlyphs, while the caret sits at its advance.
    const float x = origin.x + (rect.size.x - line.width) * AlignFactor(alignX) + line.advance;
    const Font* face = RegularFace();
    const float descent = face ? face->Descent(AppliedFontSize()) : 0.0f;
    return Vec2(x, origin.y + line.baseline + descent);
}

float UIText::CaretHeight() const {
    const Font* face = RegularFace();
    if (!face) return 0.0f;
    const float size = AppliedFontSize();
    // Descent is negative below the baseline, so subtracting it adds to the height.
    return face->Ascent(size) - face->Descent(size);
}

void UIText::BuildGlyphs(UIDrawList& list, const UIDrawContext& context, const UIRect& rect, const TextBlock& block,
                         Vec2 origin, float size, Vec2 offset, const UIGlyphStyle& base, bool shadowPass) const {
    const float k = size / Font::FIELD_EM_SIZE;  // canvas units per atlas texel
    const float alignX = AlignFactor(this->alignX);
    UIGlyphStyle style = base;
    for (const LaidOutLine& line : block.lines) {
        const float lineX = origin.x + (rect.size.x - line.width) * alignX + offset.x;
        for (std::uint32_t g = line.first; g < line.first + line.count; ++g) {
            const LaidOutGlyph& glyph = block.glyphs[g];
            if (glyph.codepoint == ' ') continue;
            const GlyphInfo& info = glyph.font->Glyph(glyph.codepoint);
            if (!info.hasBitmap) continue;
            const Vec2 size2(static_cast<float>(info.width) * k, static_cast<float>(info.height) * k);
            const float left = lineX + glyph.pen.x + info.offsetX * k;
            const float top = origin.y + offset.y + glyph.pen.y + info.offsetY * k;
            // A quad is given by its bottom-left corner, hence the height taken off the top.
            const UIRect quad{Vec2(left, top - size2.y), size2};
            // Reset for each glyph, or a coloured run would tint the glyphs after it.
            style.colour = base.colour;
            // A tagged colour still fades with the text's alpha; the shadow pass ignores it so the
            // shadow keeps one colour.
            if (glyph.ownColour && !shadowPass) style.colour = glyph.colour * Vec4(1, 1, 1, base.colour.a);
            // Atlas coordinates are passed in texels, not as 0 to 1 fractions.
            const Vec2 uv0(static_cast<float>(info.atlasX), static_cast<float>(info.atlasY));
            const Vec2 uv1 = uv0 + Vec2(static_cast<float>(info.width), static_cast<float>(info.height));
            AddGlyphQuad(list, context, quad, uv0, uv1, style);
        }
    }
}

void UIText::Build(UIDrawList& list, const UIDrawContext& context, const UIRect& rect) {
    // Fully transparent text skips its shadow and outline as well.
    if (m_text.empty() || !RegularFace() || DrawColour().a <= 0.0f) return;
    const TextBlock& block = LayoutIn(rect.size);
    const float size = m_cache.appliedSize;
    // Asks for the same size again, so the cache is hit and block stays valid.
    const Vec2 origin = BlockOriginIn(rect);
    const float pxPerUnit = ui::AxisScale(context.toScreen).y;
    const float pxPerTexel = size / Font::FIELD_EM_SIZE * pxPerUnit;
    // The outline can reach only as far as the distance field's margin around a glyph, less one
    // pixel, so small text gets a thinner maximum.
    const float maxOutline = std::max(0.0f, static_cast<float>(Font::FIELD_MARGIN) * pxPerTexel - 1.0f);

    UIGlyphStyle style;
    // Screen pixels covered by the field's full range of 255 values at this text size.
    style.distanceScale = 255.0f / Font::FIELD_VALUE_PER_TEXEL * pxPerTexel;
    style.outlineWidth = std::min(outlineWidth * pxPerUnit, maxOutline);
    style.outlineColour = outlineColour * Tint();
    if (shadow && shadowColour.a > 0.0f) {
        UIGlyphStyle s = style;
        s.colour = shadowColour * Vec4(1, 1, 1, DrawColour().a);
        // Giving the outline the shadow's colour makes the shadow one solid silhouette.
        s.outlineColour = s.colour;
        s.softness = shadowSoftness * pxPerUnit;
        BuildGlyphs(list, context, rect, block, origin, size, shadowOffset, s, true);
    }
    style.colour = DrawColour();
    BuildGlyphs(list, context, rect, block, origin, size, Vec2(0.0f), style, false);
}

}  // namespace engine
