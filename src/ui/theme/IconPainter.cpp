/*
 * Describes each icon as a stack of coloured layers whose shapes are closures that return a signed
 * distance, negative inside. Small shape makers are combined by Union, Subtract and Intersect, and
 * LayersOf picks the stack for a kind. Paint turns distances into coverage through FillCover,
 * which fills uniform blocks at once, then Composite blends the layers of each touched pixel into
 * RGBA bytes. PaintEveryPixel goes through the same LayersOf, Cover and Composite but measures
 * every layer at every pixel. A change to a shortcut in Paint therefore has to leave the bytes
 * equal to that slower path.
 */
#include "ui/theme/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/theme/Palette.h"

using engine::Vec2;
using engine::Vec4;

namespace {

using Sdf = std::function<float(Vec2)>;

constexpr float PI = 3.14159265358979f;
constexpr float S = IconPainter::STROKE;
constexpr float R = IconPainter::CORNER;

float Radians(float degrees) { return degrees * PI / 180.0f; }
Vec2 Polar(float degrees, float radius) { return Vec2(std::cos(Radians(degrees)), std::sin(Radians(degrees))) * radius; }
// Counter-clockwise for positive angles, since y points up.
Vec2 Rotate(Vec2 p, float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    return Vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// --- shapes ---------------------------------------------------------------

Sdf Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

// A rectangle with rounded corners, turned by `degrees` about its centre.
Sdf Box(Vec2 centre, Vec2 half, float radius, float degrees = 0.0f) {
    return [=](Vec2 p) {
        // Turning the point back by the box's angle does the test in the box's own axes, where the
        // abs below folds all four quarters into one.
        const Vec2 local = Rotate(p - centre, -degrees);
        // The half extents include the rounding: the core shrinks by the radius and the last
        // subtraction grows it back, so a half width of 0.23 with radius 0.06 still ends 0.23 from
        // the centre. Keep the radius no larger than either half extent.
        const Vec2 q = glm::abs(local) - half + radius;
        // Outside the core only the first term is non-zero, inside it only the second, which gives
        // a negative depth.
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// A stroke from `a` to `b` with round caps.
Sdf Segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        // The clamp makes points beyond an end measure to that end, which gives the round caps.
        // The ends must differ, as their squared distance is the divisor.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

// A simple polygon, grown by `radius` (which rounds its corners).
Sdf Polygon(std::vector<Vec2> v, float radius = 0.0f) {
    return [v = std::move(v), radius](Vec2 p) {
        // Holds the squared distance until the return, so that one root serves all edges. The list
        // must not be empty, and neighbouring points must differ because each edge's squared
        // length is divided by below.
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        // Starting j at the last point includes the closing edge, so callers do not repeat the
        // first point.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i];
            const Vec2 w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Each edge that crosses the point's height on one chosen side of it flips the sign,
            // so an odd count means inside. This works for either winding and for concave outlines
            // such as the star.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        // Subtracting the radius moves the whole outline outwards: a top edge given at y 0.80 with
        // radius 0.025 is drawn at 0.825.
        return sign * std::sqrt(d) - radius;
    };
}

// A stroked arc of `radius` about `centre`, from `fromDegrees` sweeping
// counter-clockwise by `sweep`, with round caps.
Sdf Arc(Vec2 centre, float radius, float fromDegrees, float sweep, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) * 180.0f / PI - fromDegrees;
        // Wraps the angle to 0..360 measured from the arc's start, since fmod keeps the sign of
        // its input. With a start of -45, a point at -90 gives -45, then 315, which is past a
        // sweep of 90 and so outside it.
        angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
        // Within the sweep the nearest point of the stroke's centre line lies on the same ray from
        // the centre; elsewhere it is one of the two ends.
        if (angle <= sweep) return std::abs(glm::length(d) - radius) - halfWidth;
        const Vec2 a = centre + Polar(fromDegrees, radius);
        const Vec2 b = centre + Polar(fromDegrees + sweep, radius);
        return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
    };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](Vec2 p) {
        // The large start value makes an empty list a shape that covers nothing.
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so the maximum keeps a only where b is absent. The
    // result may differ from the true distance near corners where the outlines meet, but it still
    // changes by at most the distance moved, which is what FillCover's bound rests on.
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

// --- the icons ------------------------------------------------------------

// One coloured layer, with an optional vertical gradient (top to bottom of the box).
struct Layer {
    Sdf shape;
    // Blended by height in the unit box, not in the shape, so a shape between y 0.1 and 0.8 shows
    // only that stretch of the blend.
    Vec4 top{1.0f};
    Vec4 bottom{1.0f};
};

const Vec4 WHITE{1.0f};

Sdf DiamondOutline() {
    return Polygon({{0.30f, 0.80f}, {0.70f, 0.80f}, {0.90f, 0.58f}, {0.50f, 0.10f}, {0.10f, 0.58f}}, 0.025f);
}

std::vector<Layer> Diamond() {
    const Sdf gem = DiamondOutline();
    // The box's lower side is at 0.75 - 0.17 = 0.58, the height of the gem's widest corners, so
    // the crown is all of the gem above them.
    const Sdf crown = Intersect(gem, Box(Vec2(0.5f, 0.75f), Vec2(0.5f, 0.17f), 0.0f));
    // The triangle overshoots the gem on the right and below, leaving the gem's own rounded
    // outline as the facet's outer edge.
    const Sdf rightFacet = Intersect(gem, Polygon({{0.5f, 0.58f}, {1.0f, 0.58f}, {0.5f, 0.0f}}));
    const Sdf tableFacet = Polygon({{0.38f, 0.80f}, {0.62f, 0.80f}, {0.5f, 0.58f}});
    // Listed from bottom to top, as Composite lays each over those before it. The first entry's
    // top colour is also what fully clear pixels keep.
    return {
        {gem, Palette::GOLD, Palette::GOLD_DEEP},
        {rightFacet, Palette::Shade(Palette::GOLD_DEEP, 0.92f), Palette::Shade(Palette::GOLD_DEEP, 0.8f)},
        {crown, Vec4(1.0f, 0.93f, 0.58f, 1.0f), Vec4(1.0f, 0.88f, 0.42f, 1.0f)},
        {Intersect(tableFacet, crown), Vec4(1.0f, 0.98f, 0.82f, 1.0f), Vec4(1.0f, 0.95f, 0.7f, 1.0f)},
        {Box(Vec2(0.30f, 0.52f), Vec2(0.025f, 0.09f), 0.025f, 35.0f), Vec4(1, 1, 1, 0.85f), Vec4(1, 1, 1, 0.85f)},
    };
}

std::vector<Layer> Card() {
    const Sdf back = Box(Vec2(0.44f, 0.52f), Vec2(0.23f, 0.33f), R, 14.0f);
    const Sdf front = Box(Vec2(0.56f, 0.48f), Vec2(0.23f, 0.33f), R, -4.0f);
    const Sdf inner = Box(Vec2(0.56f, 0.48f), Vec2(0.16f, 0.26f), 0.035f, -4.0f);
    // Taking the absolute distance turns the filled box into a band along its outline, 0.016 to
    // each side.
    const Sdf border = [inner](Vec2 p) { return std::abs(inner(p)) - 0.016f; };
    const Sdf emblem = Polygon({{0.57f, 0.62f}, {0.67f, 0.48f}, {0.55f, 0.34f}, {0.45f, 0.48f}}, 0.01f);
    return {
        {back, Palette::Shade(Palette::CARD_DEEP, 0.8f), Palette::Shade(Palette::CARD_DEEP, 0.6f)},
        {front, Palette::CARD, Palette::CARD_DEEP},
        {border, Vec4(1, 1, 1, 0.45f), Vec4(1, 1, 1, 0.45f)},
        {emblem, Vec4(1, 1, 1, 0.95f), Vec4(1, 1, 1, 0.8f)},
    };
}

Sdf Lock() {
    const Sdf body = Box(Vec2(0.5f, 0.34f), Vec2(0.28f, 0.22f), R * 1.5f);
    // The half circle ends at x 0.5 - 0.17 = 0.33 and 0.67, where the two legs begin. The legs run
    // down to 0.5, below the body's top at 0.56, so the joint has no gap.
    const Sdf shackle = Union({Arc(Vec2(0.5f, 0.58f), 0.17f, 0.0f, 180.0f, S * 0.5f),
                               Segment(Vec2(0.33f, 0.58f), Vec2(0.33f, 0.5f), S * 0.5f),
                               Segment(Vec2(0.67f, 0.58f), Vec2(0.67f, 0.5f), S * 0.5f)});
    const Sdf keyhole = Union({Circle(Vec2(0.5f, 0.38f), 0.055f), Box(Vec2(0.5f, 0.29f), Vec2(0.025f, 0.07f), 0.02f)});
    return Subtract(Union({body, shackle}), keyhole);
}

Sdf Gear() {
    std::vector<Sdf> parts{Circle(Vec2(0.5f), 0.29f)};
    for (int k = 0; k < 8; ++k) {
        const float a = 45.0f * static_cast<float>(k);
        // Each tooth is turned by its own angle so that its first half extent points outwards. It
        // spans radii 0.25 to 0.41, and its root is sunk into the disc of radius 0.29.
        parts.push_back(Box(Vec2(0.5f) + Polar(a, 0.33f), Vec2(0.08f, 0.075f), R * 0.6f, a));
    }
    return Subtract(Union(std::move(parts)), Circle(Vec2(0.5f), 0.115f));
}

Sdf Missions() {
    const Sdf board = Union({Box(Vec2(0.5f, 0.45f), Vec2(0.29f, 0.37f), R * 1.5f),
                             Box(Vec2(0.5f, 0.84f), Vec2(0.13f, 0.07f), 0.04f)});
    // This slit runs along the lower edge of the clip at y 0.77 and is wider than the clip, which
    // sets the clip off from the board it overlaps. The loop adds a dot and a bar for each of
    // three rows.
    std::vector<Sdf> cuts{Box(Vec2(0.5f, 0.765f), Vec2(0.2f, 0.012f), 0.0f)};
    for (float y : {0.60f, 0.43f, 0.26f}) {
        cuts.push_back(Circle(Vec2(0.34f, y), 0.045f));
        cuts.push_back(Segment(Vec2(0.46f, y), Vec2(0.66f, y), 0.035f));
    }
    return Subtract(board, Union(std::move(cuts)));
}

Sdf Pause() {
    return Union({Box(Vec2(0.35f, 0.5f), Vec2(0.095f, 0.3f), R), Box(Vec2(0.65f, 0.5f), Vec2(0.095f, 0.3f), R)});
}

Sdf Play() { return Polygon({{0.34f, 0.24f}, {0.34f, 0.76f}, {0.78f, 0.5f}}, R); }

Sdf Restart() {
    const Vec2 c(0.5f, 0.47f);
    constexpr float radius = 0.27f;
    constexpr float end = 60.0f;  // the arrow's end of the arc, degrees
    const Vec2 tip = c + Polar(end, radius);
    const Vec2 radial = Polar(end, 1.0f);
    const Vec2 tangent(-radial.y, radial.x);  // counter-clockwise
    // The first point lies 0.17 ahead of the arc's end and the base 0.02 behind it, so the head
    // overlaps the stroke and points on into the gap.
    const Sdf head = Polygon({tip + tangent * 0.17f, tip + radial * 0.15f - tangent * 0.02f,
                              tip - radial * 0.15f - tangent * 0.02f},
                             0.015f);
    // The arc starts at 120 degrees and sweeps 300 to 420, which is 60 again, leaving a 60 degree
    // gap at the top for the head.
    return Union({Arc(c, radius, end + 60.0f, 300.0f, S * 0.5f), head});
}

Sdf Home() {
    const Sdf roof = Polygon({{0.14f, 0.52f}, {0.86f, 0.52f}, {0.5f, 0.86f}}, R * 0.6f);
    const Sdf body = Box(Vec2(0.5f, 0.33f), Vec2(0.26f, 0.21f), R);
    // The door reaches down to y 0.10, below the body's bottom at 0.12, so the cut is open at the
    // foot.
    const Sdf door = Box(Vec2(0.5f, 0.22f), Vec2(0.075f, 0.12f), 0.03f);
    return Subtract(Union({roof, body}), door);
}

Sdf Sound() {
    const Sdf speaker = Union({Box(Vec2(0.24f, 0.5f), Vec2(0.09f, 0.12f), 0.03f),
                               Polygon({{0.26f, 0.38f}, {0.48f, 0.2f}, {0.48f, 0.8f}, {0.26f, 0.62f}}, 0.025f)});
    // Both waves share one centre. With strokes 0.10 wide they cover radii 0.10 to 0.20 and 0.25
    // to 0.35, leaving a gap of 0.05 between them.
    return Union({speaker, Arc(Vec2(0.5f, 0.5f), 0.15f, -45.0f, 90.0f, S * 0.5f),
                  Arc(Vec2(0.5f, 0.5f), 0.30f, -50.0f, 100.0f, S * 0.5f)});
}

Sdf Music() {
    return Union({Box(Vec2(0.3f, 0.27f), Vec2(0.11f, 0.085f), 0.08f, 20.0f),
                  Box(Vec2(0.7f, 0.35f), Vec2(0.11f, 0.085f), 0.08f, 20.0f),
                  Segment(Vec2(0.39f, 0.3f), Vec2(0.39f, 0.76f), S * 0.5f),
                  Segment(Vec2(0.79f, 0.38f), Vec2(0.79f, 0.84f), S * 0.5f),
                  Segment(Vec2(0.39f, 0.76f), Vec2(0.79f, 0.84f), S * 0.75f)});
}

Sdf Vibration() {
    // The cut-out sits 0.03 above the phone's centre, so the lower border is 0.13 high and the
    // upper one 0.07.
    const Sdf phone = Subtract(Box(Vec2(0.5f), Vec2(0.16f, 0.3f), R), Box(Vec2(0.5f, 0.53f), Vec2(0.095f, 0.2f), 0.02f));
    return Union({phone, Segment(Vec2(0.23f, 0.38f), Vec2(0.23f, 0.62f), S * 0.5f),
                  Segment(Vec2(0.1f, 0.43f), Vec2(0.1f, 0.57f), S * 0.5f),
                  Segment(Vec2(0.77f, 0.38f), Vec2(0.77f, 0.62f), S * 0.5f),
                  Segment(Vec2(0.9f, 0.43f), Vec2(0.9f, 0.57f), S * 0.5f)});
}

// A screen with a play sign cut out of it: "watch a video".
Sdf Video() {
    const Sdf screen = Box(Vec2(0.5f), Vec2(0.42f, 0.3f), R * 2.0f);
    return Subtract(screen, Polygon({{0.42f, 0.35f}, {0.42f, 0.65f}, {0.66f, 0.5f}}, 0.01f));
}

// An arrowhead pointing ahead.
Sdf Speed() { return Polygon({{0.16f, 0.18f}, {0.86f, 0.5f}, {0.16f, 0.82f}, {0.34f, 0.5f}}, 0.02f); }

// A steering wheel: the rim, the cross spoke and the lower spoke.
Sdf Handling() {
    const Vec2 c(0.5f);
    // A sweep of 360 admits every angle, so the rim closes without ends. The spokes stop inside
    // the rim's stroke, so their caps do not show beyond it.
    return Union({Arc(c, 0.34f, 0.0f, 360.0f, S * 0.5f), Segment(Vec2(0.18f, 0.52f), Vec2(0.82f, 0.52f), S * 0.45f),
                  Segment(c, Vec2(0.5f, 0.18f), S * 0.45f), Circle(c, 0.09f)});
}

// A shield.
Sdf Armor() { return Polygon({{0.2f, 0.8f}, {0.8f, 0.8f}, {0.8f, 0.5f}, {0.5f, 0.14f}, {0.2f, 0.5f}}, R); }

Sdf Close() {
    return Union({Segment(Vec2(0.24f), Vec2(0.76f), S * 0.75f), Segment(Vec2(0.24f, 0.76f), Vec2(0.76f, 0.24f), S * 0.75f)});
}

// A five-pointed star, its points rounded like the other icons' corners.
Sdf Star() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones the notches between them, 36 degrees apart. The first
        // lies at 90 degrees, so one tip points straight up.
        const float radius = i % 2 == 0 ? 0.44f : 0.19f;
        points.push_back(Vec2(0.5f, 0.47f) + Polar(90.0f + 36.0f * static_cast<float>(i), radius));
    }
    return Polygon(std::move(points), R * 0.5f);
}

Sdf Check() {
    // Both strokes share the point (0.42, 0.27), where their round caps merge into a smooth elbow.
    return Union({Segment(Vec2(0.2f, 0.5f), Vec2(0.42f, 0.27f), S * 0.75f),
                  Segment(Vec2(0.42f, 0.27f), Vec2(0.82f, 0.74f), S * 0.75f)});
}

std::vector<Layer> LayersOf(IconKind kind) {
    // A single white layer, for icons that take their colour from the image that shows them.
    auto mono = [](Sdf s) { return std::vector<Layer>{{std::move(s), WHITE, WHITE}}; };
    switch (kind) {
        case IconKind::Diamond: return Diamond();
        case IconKind::Card: return Card();
        case IconKind::Lock: return mono(Lock());
        case IconKind::Gear: return mono(Gear());
        case IconKind::Missions: return mono(Missions());
        case IconKind::Pause: return mono(Pause());
        case IconKind::Play: return mono(Play());
        case IconKind::Restart: return mono(Restart());
        case IconKind::Home: return mono(Home());
        case IconKind::Sound: return mono(Sound());
        case IconKind::Music: return mono(Music());
        case IconKind::Vibration: return mono(Vibration());
        case IconKind::Video: return mono(Video());
        case IconKind::Speed: return mono(Speed());
        case IconKind::Handling: return mono(Handling());
        case IconKind::Armor: return mono(Armor());
        case IconKind::Close: return mono(Close());
        case IconKind::Star: return mono(Star());
        case IconKind::Check: return mono(Check());
        case IconKind::Count: break;
    }
    // Reached for Count or a value outside the enum. Both painters answer an empty list with a
    // blank transparent image.
    return {};
}

// The centre of pixel (i, j), rows from the top, in the unit box (y up).
Vec2 PixelCentre(int i, int j, float n) {
    // Row 0 has the highest y: with n at 192, row 0 gives about 0.997 and row 191 about 0.003.
    return Vec2((static_cast<float>(i) + 0.5f) / n, 1.0f - (static_cast<float>(j) + 0.5f) / n);
}

// How much of a pixel of a raster `n` wide a shape covers, from its distance at the pixel's centre.
float Cover(const Sdf& shape, Vec2 p, float n) { return std::clamp(0.5f - shape(p) * n, 0.0f, 1.0f); }

// Fills `cover` (n x n, rows from the top) with a layer's coverage of the
// pixels in [x0, x1) x [y0, y1). Every shape is an exact distance field (it
// grows by at most the distance moved), so one distance at a block's middle
// bounds every pixel of the block: a block clearly outside gets 0 and one
// clearly inside 1, just as their own distances would give, and only blocks
// on an edge are split, down to the pixels, which get their own distance.
void FillCover(const Sdf& shape, int n, int x0, int y0, int x1, int y1, std::vector<float>& cover) {
    const float size = static_cast<float>(n);
    // Small blocks are measured pixel by pixel, which also ends the recursion. A block that gets
    // past this has more than four pixels, so at least one side can be halved, and neither half is
    // empty.
    if ((x1 - x0) * (y1 - y0) <= 4) {
        for (int j = y0; j < y1; ++j) {
            for (int i = x0; i < x1; ++i) cover[static_cast<std::size_t>(j) * n + i] = Cover(shape, PixelCentre(i, j, size), size);
        }
        return;
    }
    const Vec2 middle(static_cast<float>(x0 + x1) * 0.5f / size, 1.0f - static_cast<float>(y0 + y1) * 0.5f / size);
    // Pixels: from the middle to the farthest pixel centre, and a margin for rounding.
    const float reach = glm::length(Vec2(static_cast<float>(x1 - x0 - 1), static_cast<float>(y1 - y0 - 1))) * 0.5f;
    constexpr float MARGIN = 0.25f;
    // In pixels, to compare with Cover, which reaches 0 half a pixel outside the edge and 1 half a
    // pixel inside. An 8 x 8 block has a reach of about 4.95, so it is filled whole only when its
    // middle is at least about 5.70 pixels from the edge.
    const float d = shape(middle) * size;
    if (d - reach >= 0.5f + MARGIN || d + reach <= -0.5f - MARGIN) {
        // The sign alone decides, because the test above leaves d at least 0.75 away from zero.
        const float value = d > 0.0f ? 0.0f : 1.0f;
        for (int j = y0; j < y1; ++j) std::fill_n(cover.begin() + static_cast<std::ptrdiff_t>(j) * n + x0, x1 - x0, value);
        return;
    }
    // The ranges are half open, so blocks that meet at xm or ym neither overlap nor leave a gap,
    // even when a side is odd.
    const int xm = (x0 + x1) / 2;
    const int ym = (y0 + y1) / 2;
    if (x1 - x0 > 1 && y1 - y0 > 1) {
        FillCover(shape, n, x0, y0, xm, ym, cover);
        FillCover(shape, n, xm, y0, x1, ym, cover);
        FillCover(shape, n, x0, ym, xm, y1, cover);
        FillCover(shape, n, xm, ym, x1, y1, cover);
    } else if (x1 - x0 > 1) {
        FillCover(shape, n, x0, y0, xm, y1, cover);
        FillCover(shape, n, xm, y0, x1, y1, cover);
    } else {
        FillCover(shape, n, x0, y0, x1, ym, cover);
        FillCover(shape, n, x0, ym, x1, y1, cover);
    }
}

// The layers over one pixel, given each layer's coverage of it.
void Composite(const std::vector<Layer>& layers, const float* covers, float y, std::uint8_t* px) {
    // Needs at least one layer, since the clear case below reads the first; both painters return
    // early when there are none.
    Vec4 acc(0.0f);  // premultiplied
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const float cover = covers[l];
        if (cover <= 0.0f) continue;
        const Vec4 c = glm::mix(layers[l].bottom, layers[l].top, y);
        const float a = c.a * cover;
        // Lays this layer over the sum so far. Two opaque layers that each cover half a pixel give
        // alpha 0.5, then 0.5 + 0.5 * 0.5 = 0.75.
        acc = Vec4(engine::Vec3(c) * a, a) + acc * (1.0f - a);
    }
    // Transparent pixels keep the first layer's colour, so mipmaps do not darken the edges.
    const engine::Vec3 rgb = acc.a > 0.0f ? engine::Vec3(acc) / acc.a : engine::Vec3(layers.front().top);
    // The colour was divided by alpha above, so the bytes hold straight, not premultiplied,
    // colour. The clamp comes before the narrowing cast, which would otherwise wrap values beyond
    // 255.
    for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
    px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(acc.a, 0.0f, 1.0f) * 255.0f));
}

engine::Image Blank(int size) {
    engine::Image image;
    // A size of zero or less becomes one pixel, so the divisions by the raster width always have a
    // non-zero divisor.
    image.width = image.height = std::max(size, 1);
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    return image;
}

}  // namespace

// Must agree with LayersOf: these are the two kinds it builds without mono, and another icon with
// its own colours has to be added here as well.
bool IconPainter::IsMonochrome(IconKind kind) { return kind != IconKind::Diamond && kind != IconKind::Card; }

engine::Image IconPainter::Paint(IconKind kind, int size) {
    engine::Image image = Blank(size);
    const std::vector<Layer> layers = LayersOf(kind);
    if (layers.empty()) return image;
    const int n = image.width;
    const std::size_t pixels = static_cast<std::size_t>(n) * n;
    // One n x n plane for each layer, zeroed at first and then filled completely by FillCover.
    std::vector<std::vector<float>> covers(layers.size(), std::vector<float>(pixels));
    for (std::size_t l = 0; l < layers.size(); ++l) FillCover(layers[l].shape, n, 0, 0, n, n, covers[l]);
    // A pixel no layer touches is the same everywhere: painted once and copied.
    std::uint8_t clear[4];
    const std::vector<float> none(layers.size(), 0.0f);
    // The height passed does not matter, as Composite skips layers without coverage before it
    // mixes their gradient.
    Composite(layers, none.data(), 0.0f, clear);
    std::vector<float> here(layers.size());
    for (int j = 0; j < n; ++j) {
        // Height depends on the row alone, so one value serves all its pixels and equals what
        // PaintEveryPixel computes for each.
        const float y = PixelCentre(0, j, static_cast<float>(n)).y;
        for (int i = 0; i < n; ++i) {
            const std::size_t at = static_cast<std::size_t>(j) * n + i;
            bool touched = false;
            for (std::size_t l = 0; l < layers.size(); ++l) {
                here[l] = covers[l][at];
                // The same test by which Composite skips a layer, so an untouched pixel would come
                // out equal to the copied one.
                touched = touched || here[l] > 0.0f;
            }
            std::uint8_t* px = image.rgba.data() + at * 4;
            if (touched) Composite(layers, here.data(), y, px);
            else std::copy_n(clear, 4, px);
        }
    }
    return image;
}

engine::Image IconPainter::PaintEveryPixel(IconKind kind, int size) {
    engine::Image image = Blank(size);
    const std::vector<Layer> layers = LayersOf(kind);
    if (layers.empty()) return image;
    const int n = image.width;
    const float raster = static_cast<float>(n);
    std::vector<float> here(layers.size());
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const Vec2 p = PixelCentre(i, j, raster);
            // Asks each shape directly, without FillCover's blocks or the copied clear pixel.
            for (std::size_t l = 0; l < layers.size(); ++l) here[l] = Cover(layers[l].shape, p, raster);
            Composite(layers, here.data(), p.y, image.rgba.data() + (static_cast<std::size_t>(j) * n + i) * 4);
        }
    }
    return image;
}
