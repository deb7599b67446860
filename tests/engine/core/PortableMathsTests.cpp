#include "engine/core/PortableMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace engine::portable {
namespace {

std::uint32_t Bits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
float FromBits(std::uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
// Distance in units in the last place; NaN matches NaN only.
long Ulps(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1L << 40;
    auto ordered = [](float f) {
        const auto i = static_cast<std::int64_t>(static_cast<std::int32_t>(Bits(f)));
        return i < 0 ? std::int64_t{INT32_MIN} - i : i;
    };
    return static_cast<long>(std::llabs(ordered(a) - ordered(b)));
}

// Every function against the C library's double-precision one rounded to
// float, over random floats of every size and over the ranges a race uses.
TEST(PortableMathsTest, ResultsAreWithinOneUnitOfTheRoundedDoubleResult) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-10.0f, 10.0f), unit(-1.0f, 1.0f), exponent(-110.0f, 95.0f),
        base(0.0f, 50.0f);
    long worst = 0;
    const char* worstName = "";
    auto check = [&](const char* name, float ours, double reference) {
        const long u = Ulps(ours, static_cast<float>(reference));
        if (u > worst) {
            worst = u;
            worstName = name;
        }
    };
    for (int i = 0; i < 100000; ++i) {
        const float any = FromBits(static_cast<std::uint32_t>(random()));
        const float y = near(random);
        for (const float x : {any, near(random)}) {
            if (std::isnan(x)) continue;
            const double dx = x;
            check("sin", Sin(x), std::sin(dx));
            check("cos", Cos(x), std::cos(dx));
            check("tan", Tan(x), std::tan(dx));
            check("atan", Atan(x), std::atan(dx));
            check("atan2", Atan2(y, x), std::atan2(static_cast<double>(y), dx));
            check("pow", Pow(x, y), std::pow(dx, static_cast<double>(y)));
        }
        const float u = unit(random), e = exponent(random), b = base(random);
        check("asin", Asin(u), std::asin(static_cast<double>(u)));
        check("acos", Acos(u), std::acos(static_cast<double>(u)));
        check("exp", Exp(e), std::exp(static_cast<double>(e)));
        check("pow", Pow(b, y), std::pow(static_cast<double>(b), static_cast<double>(y)));
        float s, c;
        SinCos(any, &s, &c);
        if (!std::isnan(any)) {
            EXPECT_EQ(Bits(s), Bits(Sin(any)));
            EXPECT_EQ(Bits(c), Bits(Cos(any)));
        }
    }
    EXPECT_LE(worst, 1) << worstName;
}

// Floats next to multiples of pi/2, where reducing the argument loses the
// most to cancellation, on both sides of the switch to the exact reduction.
TEST(PortableMathsTest, ArgumentsNextToMultiplesOfHalfPiKeepTheirPrecision) {
    long worst = 0;
    for (long k = 1; k < 400000; k += 7) {
        const float x = static_cast<float>(k * 1.5707963267948966);
        float below = x, above = x;
        for (int step = 0; step < 3; ++step) {
            for (const float y : {below, above}) {
                worst = std::max({worst, Ulps(Sin(y), static_cast<float>(std::sin(static_cast<double>(y)))),
                                  Ulps(Cos(y), static_cast<float>(std::cos(static_cast<double>(y))))});
            }
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, 1e30f);
        }
    }
    EXPECT_LE(worst, 1);
}

// The C standard's special values, which the physics library and GLM rely on.
TEST(PortableMathsTest, SpecialValuesAreThoseOfTheCStandard) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159265f, halfPi = 1.57079633f, quarterPi = 0.785398163f;
    const struct {
        const char* what;
        float got;
        float expected;
    } cases[] = {
        {"sin -0", Sin(-0.0f), -0.0f},         {"sin inf", Sin(inf), nan},
        {"cos nan", Cos(nan), nan},            {"cos 0", Cos(0.0f), 1.0f},
        {"tan -0", Tan(-0.0f), -0.0f},         {"atan -inf", Atan(-inf), -halfPi},
        {"atan2 +0 +0", Atan2(0.0f, 0.0f), 0.0f},      {"atan2 -0 +0", Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2 +0 -0", Atan2(0.0f, -0.0f), pi},       {"atan2 -0 -1", Atan2(-0.0f, -1.0f), -pi},
        {"atan2 1 0", Atan2(1.0f, 0.0f), halfPi},      {"atan2 -1 -0", Atan2(-1.0f, -0.0f), -halfPi},
        {"atan2 inf inf", Atan2(inf, inf), quarterPi}, {"atan2 -inf -inf", Atan2(-inf, -inf), -3 * quarterPi},
        {"atan2 1 -inf", Atan2(1.0f, -inf), pi},       {"atan2 -1 inf", Atan2(-1.0f, inf), -0.0f},
        {"atan2 nan 1", Atan2(nan, 1.0f), nan},        {"asin 1", Asin(1.0f), halfPi},
        {"asin -0", Asin(-0.0f), -0.0f},               {"asin 1.5", Asin(1.5f), nan},
        {"acos 1", Acos(1.0f), 0.0f},                  {"acos -1", Acos(-1.0f), pi},
        {"exp -inf", Exp(-inf), 0.0f},                 {"exp 89", Exp(89.0f), inf},
        {"exp -104", Exp(-104.0f), 0.0f},              {"exp 0", Exp(0.0f), 1.0f},
        {"pow nan 0", Pow(nan, 0.0f), 1.0f},           {"pow 1 nan", Pow(1.0f, nan), 1.0f},
        {"pow -8 1/3", Pow(-8.0f, 1.0f / 3), nan},     {"pow -2 3", Pow(-2.0f, 3.0f), -8.0f},
        {"pow -2 -2", Pow(-2.0f, -2.0f), 0.25f},       {"pow -0 -1", Pow(-0.0f, -1.0f), -inf},
        {"pow +0 -2", Pow(0.0f, -2.0f), inf},          {"pow -0 3", Pow(-0.0f, 3.0f), -0.0f},
        {"pow -0 0.5", Pow(-0.0f, 0.5f), 0.0f},        {"pow -1 inf", Pow(-1.0f, inf), 1.0f},
        {"pow 0.5 inf", Pow(0.5f, inf), 0.0f},         {"pow 2 -inf", Pow(2.0f, -inf), 0.0f},
        {"pow -inf 3", Pow(-inf, 3.0f), -inf},         {"pow inf -1", Pow(inf, -1.0f), 0.0f},
        {"pow 10 2", Pow(10.0f, 2.0f), 100.0f},        {"pow 2 0.5", Pow(2.0f, 0.5f), 1.41421356f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ulps(c.got, c.expected), 0) << c.what << ": " << c.got << ", expected " << c.expected;
        if (c.expected == 0.0f && !std::isnan(c.got)) {
            EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
        }
    }
}

// Fixed bits, so that a build on another processor (make arm64-test) or a
// change here that moves a result shows. The arguments are calls a race
// makes whose result differs between the C libraries of amd64 and aarch64,
// or huge ones, which need the exact reduction by pi/2.
TEST(PortableMathsTest, ResultsHaveTheSameBitsOnEveryBuild) {
    const struct {
        const char* what;
        float got;
        std::uint32_t expected;
    } cases[] = {
        {"atan2", Atan2(FromBits(0x3d1b7168), FromBits(0x417268ca)), 0x3b242855},
        {"atan2", Atan2(FromBits(0x3eab1fb1), FromBits(0xbf714736)), 0x40334073},
        {"sin 1e30", Sin(1e30f), Bits(-0x1.95136p-1f)},
        {"cos max", Cos(3.4e38f), Bits(0x1.f08394p-1f)},
        {"cos pi/2", Cos(1.5707963f), Bits(0x1.4442d2p-24f)},
        {"sin pi", Sin(3.1415927f), Bits(-0x1.777a5cp-24f)},
    };
    for (const auto& c : cases) EXPECT_EQ(Bits(c.got), c.expected) << c.what << " " << c.got;
}

// The C names in this process are these functions: the C library's atan2f
// on amd64 gives 0x3b242856 here.
TEST(PortableMathsTest, TheCLibraryNamesCallThem) {
    volatile float y = FromBits(0x3d1b7168), x = FromBits(0x417268ca), a = 0.7f;
    EXPECT_EQ(Bits(std::atan2(static_cast<float>(y), static_cast<float>(x))), 0x3b242855u);
    EXPECT_EQ(Bits(std::sin(static_cast<float>(a))), Bits(Sin(a)));
    EXPECT_EQ(Bits(std::pow(static_cast<float>(a), 2.5f)), Bits(Pow(a, 2.5f)));
}

}  // namespace
}  // namespace engine::portable
