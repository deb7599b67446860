#include <gtest/gtest.h>

#include "ui/theme/IconPainter.h"
#include "ui/theme/Icons.h"

namespace {

struct Coverage {
    double filled = 0.0;    // fraction of the box that is opaque
    bool marginClear = true;  // nothing touches the outermost pixel ring
    bool allWhite = true;     // every visible pixel is white
};

Coverage Measure(const engine::Image& image) {
    Coverage c;
    int opaque = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* px = image.At(x, y);
            if (px[3] == 0) continue;
            if (px[3] > 127) ++opaque;
            if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1) c.marginClear = false;
            if (px[0] != 255 || px[1] != 255 || px[2] != 255) c.allWhite = false;
        }
    }
    c.filled = static_cast<double>(opaque) / (image.width * image.height);
    return c;
}

TEST(IconPainter, EveryIconIsASolidShapeInsideItsBox) {
    for (int k = 0; k < static_cast<int>(IconKind::Count); ++k) {
        const auto kind = static_cast<IconKind>(k);
        SCOPED_TRACE(Icons::Name(kind));
        const Coverage c = Measure(IconPainter::Paint(kind, 64));
        // Filled icons, neither specks nor blocks, that never touch the edge (no clipped strokes).
        EXPECT_GT(c.filled, 0.12);
        EXPECT_LT(c.filled, 0.6);
        EXPECT_TRUE(c.marginClear);
        // Monochrome icons are white so that an image's colour tints them.
        EXPECT_EQ(c.allWhite, IconPainter::IsMonochrome(kind));
    }
}

TEST(IconPainter, CutOutsAreTransparent) {
    // The middle of the gear's hole and of the lock's keyhole show through.
    const engine::Image gear = IconPainter::Paint(IconKind::Gear, 100);
    EXPECT_EQ(gear.At(50, 50)[3], 0);
    const engine::Image lock = IconPainter::Paint(IconKind::Lock, 100);
    EXPECT_EQ(lock.At(50, 62)[3], 0);   // keyhole (y = 0.38 from the bottom)
    EXPECT_EQ(lock.At(50, 80)[3], 255); // body below it
}

// Painting skips the distances of blocks clearly inside or outside a shape;
// the picture must be the one every pixel's own distance gives, to the byte.
TEST(IconPainter, ShortcutsPaintExactlyWhatEveryPixelGives) {
    for (int k = 0; k < static_cast<int>(IconKind::Count); ++k) {
        const auto kind = static_cast<IconKind>(k);
        for (int size : {IconPainter::RASTER, 100, 37, 1}) {
            EXPECT_EQ(IconPainter::Paint(kind, size).rgba, IconPainter::PaintEveryPixel(kind, size).rgba)
                << Icons::Name(kind) << " at " << size;
        }
    }
}

TEST(Icons, PicturesArePaintedOnceAndShared) {
    EXPECT_EQ(Icons::Picture(IconKind::Diamond), Icons::Picture(IconKind::Diamond));
    EXPECT_NE(Icons::Picture(IconKind::Diamond), Icons::Picture(IconKind::Card));
    EXPECT_EQ(Icons::Picture(IconKind::Count), nullptr);
}

}  // namespace
