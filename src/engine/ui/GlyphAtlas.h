#pragma once
// One 8-bit texture that holds the distance-field glyphs of every font and
// size, so all text (and the untextured shapes between) batches into one
// draw call. Glyphs are packed in rows as they are first needed; the atlas
// grows downwards (a glyph's texel position never changes), and each change
// bumps the revision, which tells renderers to upload it again.
//
// Shared by the whole process: fonts outlive engines, and glyph pixels do
// not depend on a GL context.
#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int INITIAL_HEIGHT = 256;
    static constexpr int MAX_HEIGHT = 4096;
    static constexpr int GAP = 1;  // texels between glyphs, so filtering never bleeds

    static GlyphAtlas& Shared();

    // Finds room for a `width` x `height` block; false when the atlas is full.
    bool Allocate(int width, int height, int& x, int& y);
    // Copies `pixels` (rows top to bottom) into the block at (x, y).
    void Write(int x, int y, int width, int height, const std::uint8_t* pixels);

    int Width() const { return WIDTH; }
    int Height() const { return m_height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    std::uint64_t Revision() const { return m_revision; }

private:
    GlyphAtlas();

    std::vector<std::uint8_t> m_pixels;
    int m_height = INITIAL_HEIGHT;
    int m_cursorX = GAP;
    int m_cursorY = GAP;
    int m_rowHeight = 0;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
