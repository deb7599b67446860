#pragma once
// A TrueType font (stb_truetype): metrics for laying text out, and glyphs
// as signed distance fields in the shared glyph atlas, made on first use.
// One distance field per glyph serves every size: edges stay sharp when
// scaled, and outlines and soft shadows come from the same texels.
//
// Sizes are font sizes in canvas units: the em square's height. Metrics are
// returned for a given size; y grows upwards from the baseline (a descent
// is negative).
//
// Fonts are loaded once per path and shared for the life of the process.
// The game's two faces ship in content/fonts.
#include "engine/ui/GlyphFieldFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

struct GlyphInfo {
    bool hasBitmap = false;  // false for blanks (a space) and glyphs that did not fit
    int atlasX = 0;          // texels in the shared atlas
    int atlasY = 0;
    int width = 0;
    int height = 0;
    float offsetX = 0.0f;    // from the pen to the bitmap's left edge, atlas texels
    float offsetY = 0.0f;    // from the baseline up to the bitmap's top edge, atlas texels
};

class Font {
public:
    static constexpr const char* REGULAR_PATH = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_PATH = "fonts/DejaVuSans-Bold.ttf";
    // Distance fields are made at this em size, with this margin of texels
    // around each glyph (the widest outline or blur a glyph can show, at
    // this size).
    static constexpr float FIELD_EM_SIZE = 48.0f;
    static constexpr int FIELD_MARGIN = 6;
    // Stored field value of the glyph's edge (0..255 scale), and how much the
    // value changes per texel of distance.
    static constexpr int FIELD_EDGE_VALUE = 128;
    static constexpr float FIELD_VALUE_PER_TEXEL = 128.0f / FIELD_MARGIN;

    // The field settings above as one text, which names the fields kept
    // between runs (GlyphFieldCache).
    static std::string FieldSettings();

    // A font file (a content path, or an absolute path); none, with one
    // error line, when it is missing or not a font. Cached by path.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> Regular();
    static std::shared_ptr<Font> Bold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return m_path; }
    float Ascent(float size) const { return m_ascent * size; }
    float Descent(float size) const { return m_descent * size; }
    // Baseline to baseline.
    float LineHeight(float size) const { return (m_ascent - m_descent + m_lineGap) * size; }
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;
    // The glyph's distance field, made now if it is new.
    const GlyphInfo& Glyph(char32_t codepoint);

private:
    struct Impl;
    Font(std::string path, std::unique_ptr<Impl> impl);
    int GlyphIndex(char32_t codepoint) const;
    std::optional<GlyphField> MakeField(int glyph) const;

    std::string m_path;
    std::unique_ptr<Impl> m_impl;
    float m_ascent = 0.0f;   // per unit of size
    float m_descent = 0.0f;
    float m_lineGap = 0.0f;
    float m_emScale = 0.0f;  // font units to size units
    mutable std::uint64_t m_hash = 0;  // of the file's bytes: the key of its kept fields
    mutable std::unordered_map<char32_t, int> m_glyphIndex;
    mutable std::unordered_map<int, float> m_advance;  // per unit of size
    std::unordered_map<char32_t, GlyphInfo> m_glyphs;
};

}  // namespace engine
