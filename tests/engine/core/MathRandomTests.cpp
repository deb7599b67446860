/*
 * Checks the random ranges and seeding, then the angle, interpolation and damping helpers, against
 * values worked out by hand. The generator's state is shared through static calls, so the random
 * tests whose outcome hangs on the sequence seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerRangeExcludesUpperBoundAndFloatRangeIncludesBoth) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws over 0 to 3, each value should turn up, which shows that 3 is reachable
    // while 4 is not.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range gives its first argument back.
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 9)));
        return v;
    };
    Random::Seed(42);
    const auto a = draw();
    Random::Seed(42);
    EXPECT_EQ(a, draw());
    Random::Seed(43);
    EXPECT_NE(a, draw());
}

TEST(MathTest, EulerAnglesComposeYawPitchRollAndReadBackInZeroTo360) {
    const struct {
        Vec3 euler;
    } cases[] = {{{0, 0, 0}}, {{10, 20, 30}}, {{0, 350, 0}}, {{30, 200, 10}}, {{5, 90, 350}}};
    for (const auto& c : cases) {
        const Vec3 back = math::ToEuler(math::FromEuler(c.euler));
        // The yaw alone is the very same number, bit for bit (the car logic relies on it).
        EXPECT_EQ(math::Yaw(math::FromEuler(c.euler)), back.y);
        // The cases keep pitch well away from 90 degrees, where yaw and roll could no longer be
        // told apart.
        EXPECT_NEAR(back.x, c.euler.x, 1e-3f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(back.y, c.euler.y, 1e-3f);
        EXPECT_NEAR(back.z, c.euler.z, 1e-3f);
    }
    // Yaw +90 turns +z towards +x; roll is applied before pitch and yaw.
    const Vec3 f = math::FromEuler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    const Quat q = math::FromEuler({0, 90, 90});
    const Quat expected = math::AngleAxis(90, {0, 1, 0}) * math::AngleAxis(90, {0, 0, 1});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(math::ToEuler(math::FromEuler({0, -10, 0})).y, 350.0f, 1e-3f);
}

TEST(MathTest, SignedAnglesAndRemap) {
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {180, 180}, {-180, 180}, {190, -170}, {370, 10}, {-10, -10}, {540, 180}};
    // Results lie above -180 and up to 180: 190 becomes 190 - 360 = -170, while -180 and 540 both
    // land on 180.
    for (const auto& c : cases) EXPECT_NEAR(math::SignedAngle(c.in), c.out, 1e-4f) << c.in;
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_FLOAT_EQ(math::Remap(5, 0, 10, 100, 200), 150);
    // 20 is twice the input span, so the result is 100 + 2 * 100 = 300.
    EXPECT_FLOAT_EQ(math::Remap(20, 0, 10, 100, 200), 300) << "remap does not clamp";
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 2), 10) << "lerp clamps";
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, 1e-4f);
}

TEST(MathTest, SmoothDampApproachesWithoutOvershootAndCarriesVelocity) {
    float x = 0, v = 0;
    float previous = 0;
    for (int i = 0; i < 600; ++i) {
        // The velocity is passed by reference and updated, so the same variable must be handed
        // back on each step.
        x = math::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // Carried velocity: a moving start keeps going for a while towards where it was heading.
    x = 0;
    v = 20;
    x = math::SmoothDamp(x, 0.0f, v, 0.5f, 1.0f / 60.0f);
    // The start is already on the target, so only the velocity of 20 can move it above zero.
    EXPECT_GT(x, 0.0f);
    // Max speed caps the step.
    x = 0;
    v = 0;
    for (int i = 0; i < 60; ++i) x = math::SmoothDamp(x, 1000.0f, v, 0.1f, 1.0f / 60.0f, 5.0f);
    // Sixty steps of 1/60 s at 5 units per second cover at most 5 units.
    EXPECT_LE(x, 5.0f + 1e-3f);
}
