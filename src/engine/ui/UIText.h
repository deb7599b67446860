#pragma once
// A text in its rectangle: font, size, colour, alignment, wrapping, and an
// outline and a drop shadow to keep it readable over the 3D scene. Glyphs
// come from the shared distance-field atlas, so any size stays sharp and all
// texts batch together.
//
// Measuring needs only the font file, not a GL context: the layout, the
// preferred size and the caret position work headless.
//
// With `autoShrink` the text is made smaller (down to `minFontSize`) until
// it fits its rectangle. With `richText`, <b> and <color=#RRGGBB> tags style
// parts of it (see TextLayout.h).
#include <memory>
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Font;

class UIText : public UIComponentOf<UIText, UIGraphic> {
public:
    // None: the regular (or with `bold`, the bold) face from content/fonts.
    std::shared_ptr<Font> font;
    bool bold = false;
    float fontSize = 28.0f;  // canvas units, the em height
    float lineSpacing = 1.0f;
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;
    bool autoShrink = false;
    float minFontSize = 10.0f;
    bool richText = false;
    Vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // canvas units; at most about an eighth of the size
    bool shadow = false;
    Vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 shadowOffset{0.0f, -3.0f};  // canvas units
    float shadowSoftness = 1.5f;     // canvas units of blur

    UIText();

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    // The size the whole text takes on one line per '\n' (no wrapping), at `fontSize`.
    Vec2 PreferredSize() const;
    // The laid-out text for the current rectangle and settings (cached).
    const TextBlock& Layout() const;
    // The font size used after shrinking to fit.
    float AppliedFontSize() const;
    // Where a caret after the last character goes, in the local frame: the
    // bottom of the caret (descent) and its height.
    Vec2 CaretPosition() const;
    float CaretHeight() const;
    // Offset of the block's top-left corner in the local frame.
    Vec2 BlockOrigin() const;

    void Build(UIDrawList& list, const UIDrawContext& context, const UIRect& rect) override;

private:
    struct Cache {
        std::string text;
        Font* regular = nullptr;
        Font* boldFace = nullptr;
        float fontSize = 0.0f;
        float lineSpacing = 0.0f;
        float minFontSize = 0.0f;
        Vec2 rectSize{-1.0f};
        bool wrap = false;
        bool autoShrink = false;
        bool richText = false;
        float appliedSize = 0.0f;
        TextBlock block;
    };
    Font* RegularFace() const;
    Font* BoldFace() const;
    UIRect LocalRect() const;
    TextBlock LayoutAt(float size, float maxWidth) const;
    const TextBlock& LayoutIn(Vec2 rectSize) const;
    Vec2 BlockOriginIn(const UIRect& rect) const;
    void BuildGlyphs(UIDrawList& list, const UIDrawContext& context, const UIRect& rect, const TextBlock& block,
                     Vec2 origin, float size, Vec2 offset, const UIGlyphStyle& base, bool shadowPass) const;

    std::string m_text;
    mutable Cache m_cache;
};

}  // namespace engine
