#pragma once
// Paints the game's icons into pictures. Every shape is a signed distance
// field in a unit box (origin bottom-left, y up), so edges stay smooth at
// any raster size and the whole set shares one stroke weight and one corner
// radius. Monochrome icons are painted white, so that an image's colour
// tints them; the diamond and the card carry their own colours.
#include "engine/render/Image.h"
#include "ui/theme/IconKind.h"

class IconPainter {
public:
    static constexpr int RASTER = 192;      // pixels a side; mipmaps serve smaller sizes
    static constexpr float STROKE = 0.10f;  // stroke weight, fraction of the box
    static constexpr float CORNER = 0.06f;  // corner radius, fraction of the box

    static engine::Image Paint(IconKind kind, int size = RASTER);
    // The same picture from every pixel's own distances: slower, and what
    // Paint's shortcuts must match byte for byte.
    static engine::Image PaintEveryPixel(IconKind kind, int size = RASTER);
    static bool IsMonochrome(IconKind kind);
};
