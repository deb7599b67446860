#pragma once
// A uniform Catmull-Rom spline through a list of points, walked at constant
// speed: PointAt(f) is the point a fraction f of the path's length along it.
// The length is measured by sampling each segment `resolution` times, so the
// speed is constant up to that resolution; the curve itself always passes
// exactly through every given point. The ends are extended by mirroring the
// neighbouring point, so two points give a straight line.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    static constexpr int DEFAULT_RESOLUTION = 10;

    CatmullRomPath() = default;
    // An empty list gives an empty path; resolution below 1 counts as 1.
    explicit CatmullRomPath(std::vector<Vec3> points, int resolution = DEFAULT_RESOLUTION);

    bool Empty() const { return m_points.empty(); }
    const std::vector<Vec3>& Points() const { return m_points; }
    // Length of the sampled polyline, in world units.
    float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }

    // Point at fraction `f` of the length (clamped to [0, 1]); the first point
    // at 0, the last at 1. Allocates nothing.
    Vec3 PointAt(float f) const;
    // Point of segment `segment` (from point i to point i + 1) at its own parameter u in [0, 1].
    Vec3 SegmentPoint(int segment, float u) const;

private:
    void MeasureLength();

    std::vector<Vec3> m_points;
    int m_resolution = DEFAULT_RESOLUTION;
    // Cumulative length at each sample: index segment * resolution + step.
    std::vector<float> m_lengths;
};

}  // namespace engine
