/*
 * Packs glyph blocks into rows from left to right and grows the pixel buffer downwards when a row
 * no longer fits. Callers first Allocate a block and then Write its pixels there. Both growing and
 * writing raise the revision.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : m_pixels(static_cast<std::size_t>(WIDTH) * INITIAL_HEIGHT, 0) {}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    if (width + 2 * GAP > WIDTH || height + 2 * GAP > MAX_HEIGHT) return false;
    if (m_cursorX + width + GAP > WIDTH) {
        m_cursorX = GAP;
        // The new row starts below the tallest block of the old one.
        m_cursorY += m_rowHeight + GAP;
        m_rowHeight = 0;
    }
    const int bottom = m_cursorY + height + GAP;
    if (bottom > MAX_HEIGHT) return false;
    if (bottom > m_height) {
        // Doubles until the block fits: a bottom of 600 takes 256 to 512 and then 1024.
        int grown = m_height;
        while (grown < bottom) grown *= 2;
        m_height = std::min(grown, MAX_HEIGHT);
        // The width is fixed, so lengthening the buffer leaves existing rows in place.
        m_pixels.resize(static_cast<std::size_t>(WIDTH) * m_height, 0);
        ++m_revision;
    }
    x = m_cursorX;
    y = m_cursorY;
    m_cursorX += width + GAP;
    m_rowHeight = std::max(m_rowHeight, height);
    return true;
}

void GlyphAtlas::Write(int x, int y, int width, int height, const std::uint8_t* pixels) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(m_pixels.data() + static_cast<std::size_t>(y + row) * WIDTH + x,
                    pixels + static_cast<std::size_t>(row) * width, static_cast<std::size_t>(width));
    }
    ++m_revision;
}

}  // namespace engine
