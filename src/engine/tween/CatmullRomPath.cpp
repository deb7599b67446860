/*
 * Samples a list of points into a table of cumulative lengths, then uses it to turn a distance
 * along the curve into a position. The constructor builds the table once; PointAt searches it for
 * the wanted distance, derives a segment and a local parameter, and leaves the cubic itself to
 * SegmentPoint.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : m_points(std::move(points)), m_resolution(std::max(1, resolution)) {
    MeasureLength();
}

// Does no bounds check: `segment` must lie between 0 and the point count minus 2.
Vec3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    const int last = static_cast<int>(m_points.size()) - 1;
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[segment + 1];
    // A missing neighbour is mirrored: for points 0 and 10, p0 is -10 and p3 is 20, and the cubic
    // reduces to 10u.
    const Vec3 p0 = segment > 0 ? m_points[segment - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = segment + 2 <= last ? m_points[segment + 2] : 2.0f * p2 - p1;
    if (u <= 0.0f) return p1;
    if (u >= 1.0f) return p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void CatmullRomPath::MeasureLength() {
    m_lengths.clear();
    if (m_points.size() < 2) return;
    const int segments = static_cast<int>(m_points.size()) - 1;
    m_lengths.reserve(static_cast<std::size_t>(segments * m_resolution + 1));
    m_lengths.push_back(0.0f);
    Vec3 previous = m_points.front();
    for (int s = 0; s < segments; ++s) {
        for (int step = 1; step <= m_resolution; ++step) {
            const Vec3 p = SegmentPoint(s, static_cast<float>(step) / static_cast<float>(m_resolution));
            m_lengths.push_back(m_lengths.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vec3 CatmullRomPath::PointAt(float f) const {
    if (m_points.empty()) return Vec3(0.0f);
    // Written as a negated comparison so that NaN also lands on the first point.
    if (m_points.size() == 1 || !(f > 0.0f)) return m_points.front();
    if (f >= 1.0f) return m_points.back();
    const float total = Length();
    if (total <= 0.0f) return m_points.front();
    const float wanted = f * total;
    // First sample at or past the wanted length; the one before it starts the span.
    const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), wanted);
    // Keeps sample + 1 a valid index even if the search runs off the end.
    const int lastSample = static_cast<int>(m_lengths.size()) - 2;
    const int sample = std::min(static_cast<int>(std::distance(m_lengths.begin(), it)) - 1, lastSample);
    const float spanStart = m_lengths[sample];
    const float span = m_lengths[sample + 1] - spanStart;
    const float within = span > 0.0f ? (wanted - spanStart) / span : 0.0f;
    // At resolution 10, sample 23 with `within` 0.5 gives segment 2 and u = (3 + 0.5) / 10 = 0.35.
    const int segment = sample / m_resolution;
    const float u = (static_cast<float>(sample % m_resolution) + within) / static_cast<float>(m_resolution);
    return SegmentPoint(segment, u);
}

}  // namespace engine
