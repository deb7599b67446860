/*
 * Checks a curve through given points from outside: where it passes, how evenly a steady progress
 * value moves along it, and what it does with two, one or no points. PointAt takes progress over
 * the whole path, while SegmentPoint takes a segment index and a parameter within that segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/tween/CatmullRomPath.h"

using namespace engine;

namespace {

// Samples 20001 evenly spaced places, so the result can be slightly above the true distance but
// not below it, apart from rounding. Callers need a tolerance for that.
float ClosestApproach(const CatmullRomPath& path, const Vec3& point) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 20000; ++i) best = std::min(best, glm::length(path.PointAt(i / 20000.0f) - point));
    return best;
}

}  // namespace

TEST(CatmullRomPath, PassesThroughEveryPointFromFirstToLast) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 3, 0}, {4, 3, 2}, {5, -1, 6}};
    const CatmullRomPath path(points, 10);
    EXPECT_EQ(path.PointAt(0.0f), points.front());
    EXPECT_EQ(path.PointAt(1.0f), points.back());
    for (const Vec3& p : points) EXPECT_LT(ClosestApproach(path, p), 2e-3f);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(path.SegmentPoint(s, 0.0f), points[s]);
        EXPECT_EQ(path.SegmentPoint(s, 1.0f), points[s + 1]);
    }
}

TEST(CatmullRomPath, WalksAtConstantSpeed) {
    // A short first segment and a long second one: walking by the curve
    // parameter would make the steps on the second up to 13 times longer.
    const CatmullRomPath path({{0, 0, 0}, {1, 0, 1}, {8, 0, 4}}, 10);
    constexpr int STEPS = 50;
    std::vector<float> steps;
    for (int i = 0; i < STEPS; ++i) {
        steps.push_back(glm::length(path.PointAt((i + 1.0f) / STEPS) - path.PointAt(static_cast<float>(i) / STEPS)));
    }
    // The steps are straight chords, which cut the bends, so their sum falls slightly short of the
    // curve's length; hence the 1% margin.
    const float total = std::accumulate(steps.begin(), steps.end(), 0.0f);
    EXPECT_NEAR(total, path.Length(), path.Length() * 0.01f);
    for (float step : steps) EXPECT_NEAR(step, total / STEPS, 0.1f * total / STEPS);
}

TEST(CatmullRomPath, TwoPointsMakeALineAndOnePointStandsStill) {
    const CatmullRomPath line({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(line.PointAt(0.25f).x, 1.0f, 1e-4f);
    EXPECT_NEAR(line.PointAt(0.25f).y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(line.Length(), 4.0f);

    const CatmullRomPath point({{2, 3, 4}});
    EXPECT_EQ(point.PointAt(0.5f), Vec3(2, 3, 4));
    EXPECT_TRUE(CatmullRomPath(std::vector<Vec3>{}).Empty());
}
