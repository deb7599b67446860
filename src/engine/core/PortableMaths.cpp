#include "engine/core/PortableMaths.h"

// No <cmath> here: it declares the C names this file defines, with exception
// specifications that differ between C libraries.
#include <cstdint>
#include <cstring>

namespace engine::portable {
namespace {

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double QUARTER_PI = 0.7853981633974483;
// ln 2 in two parts: k * LN2_HI is exact for the exponents of floats.
constexpr double LN2_HI = 0x1.62e42fee00000p-1;
constexpr double LN2_LO = 0x1.a39ef35793c76p-33;
constexpr double INV_LN2 = 1.4426950408889634;
constexpr double SQRT2 = 1.4142135623730951;

// pi/2 in three parts, the first two of 25 significant bits: k times them is
// exact for k < 2^28.
constexpr double HALF_PI_1 = 0x1.921fb50000000p+0;
constexpr double HALF_PI_2 = 0x1.110b460000000p-26;
constexpr double HALF_PI_3 = 0x1.1a62633145c07p-54;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
// 2/pi to 320 bits, the first bit the top of the first word.
constexpr std::uint32_t TWO_OVER_PI_BITS[] = {0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
                                         0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0};

std::uint32_t Bits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
double Double(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
bool IsNan(double x) { return x != x; }
bool IsInf(double x) { return (Bits(x) << 1) == (std::uint64_t{0x7FF} << 53); }
bool SignBit(double x) { return (Bits(x) >> 63) != 0; }
double Abs(double x) { return Double(Bits(x) & ~(std::uint64_t{1} << 63)); }
double CopySign(double magnitude, double sign) {
    return Double((Bits(magnitude) & ~(std::uint64_t{1} << 63)) | (Bits(sign) & (std::uint64_t{1} << 63)));
}
double Sqrt(double x) { return __builtin_sqrt(x); }  // correctly rounded by IEEE 754 everywhere
// The nearest integer, ties to even, for |x| < 2^51.
double Round(double x) {
    constexpr double SHIFT = 0x1.8p52;
    return (x + SHIFT) - SHIFT;
}
double TwoToThe(int k) { return Double(static_cast<std::uint64_t>(k + 1023) << 52); }  // -1022 <= k <= 1023

constexpr double InverseFactorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1.0 / f;
}

// Taylor series on |r| <= pi/4, to below 1e-18.
double SinSeries(double r) {
    const double r2 = r * r;
    double p = InverseFactorial(17);
    p = p * r2 - InverseFactorial(15);
    p = p * r2 + InverseFactorial(13);
    p = p * r2 - InverseFactorial(11);
    p = p * r2 + InverseFactorial(9);
    p = p * r2 - InverseFactorial(7);
    p = p * r2 + InverseFactorial(5);
    p = p * r2 - InverseFactorial(3);
    return r + r * r2 * p;
}
double CosSeries(double r) {
    const double r2 = r * r;
    double p = -InverseFactorial(18);
    p = p * r2 + InverseFactorial(16);
    p = p * r2 - InverseFactorial(14);
    p = p * r2 + InverseFactorial(12);
    p = p * r2 - InverseFactorial(10);
    p = p * r2 + InverseFactorial(8);
    p = p * r2 - InverseFactorial(6);
    p = p * r2 + InverseFactorial(4);
    p = p * r2 - InverseFactorial(2);
    return 1.0 + r2 * p;
}

// 64 bits of 2/pi from bit `start` on (bits before the point are zero).
std::uint64_t TwoOverPiBits(int start) {
    if (start < 0) return start <= -64 ? 0 : TwoOverPiBits(0) >> -start;
    const int word = start / 32;
    const int shift = start % 32;
    const std::uint64_t top = (std::uint64_t{TWO_OVER_PI_BITS[word]} << 32) | TWO_OVER_PI_BITS[word + 1];
    if (shift == 0) return top;
    return (top << shift) | (TWO_OVER_PI_BITS[word + 2] >> (32 - shift));
}

// |x| = quadrant * pi/2 + r with |r| <= pi/4 (and a rounding), for finite
// |x| > pi/4. Below 2^18, pi/2 in three parts (Cody and Waite: ax - k pi/2
// loses nothing to cancellation); above, the product of x's mantissa with the
// bits of 2/pi that matter (Payne and Hanek), exact however large x is.
struct Reduced {
    unsigned quadrant;
    double r;
};
Reduced ReduceByHalfPi(float ax) {
    if (ax < 0x1p18f) {
        const double k = Round(ax * TWO_OVER_PI);
        const double r = ((ax - k * HALF_PI_1) - k * HALF_PI_2) - k * HALF_PI_3;
        return {static_cast<unsigned>(k) & 3, r};
    }
    const std::uint32_t b = Bits(ax);
    const std::uint64_t mantissa = (b & 0x7FFFFF) | 0x800000;
    const int e = static_cast<int>((b >> 23) & 0xFF) - 150;  // ax = mantissa * 2^e
    // Bits of 2/pi before `first` make multiples of 4 quadrants: they drop out.
    const int first = e - 2;
    using U128 = unsigned __int128;
    const U128 window = (U128{TwoOverPiBits(first)} << 64) | TwoOverPiBits(first + 64);
    // ax * 2/pi mod 4, with 2 bits before the point and 126 after.
    const U128 product = window * mantissa;
    unsigned quadrant = static_cast<unsigned>(product >> 126);
    // The fraction as a signed value in [-1/2, 1/2): a fraction of 1/2 or
    // more belongs to the next quadrant.
    const auto fraction = static_cast<__int128>(product << 2);
    if (fraction < 0) ++quadrant;
    const auto high = static_cast<std::int64_t>(fraction >> 64);
    const auto low = static_cast<std::uint64_t>(fraction);
    const double f = static_cast<double>(high) * 0x1p-64 + static_cast<double>(low) * 0x1p-128;
    return {quadrant & 3, f * HALF_PI};
}

// sin of |x|, and cos of |x|, for finite x: one series each.
double SinOfAbs(float ax) {
    if (ax <= QUARTER_PI) return SinSeries(ax);
    const Reduced red = ReduceByHalfPi(ax);
    const double v = (red.quadrant & 1) ? CosSeries(red.r) : SinSeries(red.r);
    return red.quadrant >= 2 ? -v : v;
}
double CosOfAbs(float ax) {
    if (ax <= QUARTER_PI) return CosSeries(ax);
    const Reduced red = ReduceByHalfPi(ax);
    const double v = (red.quadrant & 1) ? SinSeries(red.r) : CosSeries(red.r);
    return (red.quadrant == 1 || red.quadrant == 2) ? -v : v;
}

// Both, for finite x.
void SinCosOfAbs(float ax, double* s, double* c) {
    if (ax <= QUARTER_PI) {
        *s = SinSeries(ax);
        *c = CosSeries(ax);
        return;
    }
    const Reduced red = ReduceByHalfPi(ax);
    const double sr = SinSeries(red.r);
    const double cr = CosSeries(red.r);
    switch (red.quadrant) {
        case 0: *s = sr; *c = cr; break;
        case 1: *s = cr; *c = -sr; break;
        case 2: *s = -sr; *c = -cr; break;
        default: *s = -cr; *c = sr; break;
    }
}

// atan(k/8), k = 0..8, each the double nearest the exact value.
constexpr double ATAN_OF_EIGHTHS[] = {
    0.0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};

// atan for t >= 0 (infinity included): atan t = atan c + atan u with c the
// nearest eighth and u = (t - c) / (1 + t c), |u| <= 1/16, where the series
// converges fast; above 1, atan t = pi/2 - atan(1/t).
double AtanOfNonNegative(double t) {
    if (IsInf(t)) return HALF_PI;
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    const int k = static_cast<int>(t * 8.0 + 0.5);
    const double c = k * 0.125;
    const double u = (t - c) / (1.0 + t * c);
    const double u2 = u * u;
    double p = -1.0 / 15;
    for (int n = 13; n >= 1; n -= 2) p = (((n / 2) % 2 == 0) ? 1.0 : -1.0) / n + p * u2;
    const double a = ATAN_OF_EIGHTHS[k] + u * p;  // p: 1 - u2/3 + u2^2/5 - ... - u2^7/15
    return inverted ? HALF_PI - a : a;
}

double Atan2OfDoubles(double y, double x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    const double ax = Abs(x);
    const double ay = Abs(y);
    double a;
    if (IsInf(ax) && IsInf(ay)) {
        a = QUARTER_PI;
    } else if (ay <= ax) {
        a = ax == 0.0 ? 0.0 : AtanOfNonNegative(ay / ax);
    } else {
        a = HALF_PI - AtanOfNonNegative(ax / ay);
    }
    if (SignBit(x)) a = PI - a;
    return CopySign(a, y);
}

// e^t; 0 and infinity past the float range.
double ExpOfDouble(double t) {
    if (IsNan(t)) return t;
    if (t > 89.0) return Double(0x7FF0000000000000);
    if (t < -104.0) return 0.0;
    const double k = Round(t * INV_LN2);
    const double r = (t - k * LN2_HI) - k * LN2_LO;  // |r| <= ln2 / 2
    double p = InverseFactorial(13);
    for (int n = 12; n >= 0; --n) p = p * r + InverseFactorial(n);
    return p * TwoToThe(static_cast<int>(k));
}

// ln a for finite a > 0 that is normal in double (every float is).
double LogOfPositive(double a) {
    const std::uint64_t b = Bits(a);
    int k = static_cast<int>((b >> 52) & 0x7FF) - 1023;
    double m = Double((b & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);  // in [1, 2)
    if (m > SQRT2) {
        m *= 0.5;
        ++k;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 21;
    for (int n = 19; n >= 1; n -= 2) p = p * s2 + 1.0 / n;
    return k * LN2_HI + (k * LN2_LO + 2.0 * s * p);
}

bool IsInteger(float y) {
    const double ay = Abs(y);
    return ay >= 0x1p23 || Round(ay) == ay;  // every float from 2^23 up is an integer
}
bool IsOddInteger(float y) {
    const double ay = Abs(y);
    return ay < 0x1p24 && Round(ay) == ay && (static_cast<std::int64_t>(ay) & 1) != 0;
}

double NotANumber() { return Double(0x7FF8000000000000); }

}  // namespace

float Sin(float x) {
    if (IsNan(x) || IsInf(x)) return static_cast<float>(NotANumber());
    return static_cast<float>(CopySign(1.0, x) * SinOfAbs(static_cast<float>(Abs(x))));
}

float Cos(float x) {
    if (IsNan(x) || IsInf(x)) return static_cast<float>(NotANumber());
    return static_cast<float>(CosOfAbs(static_cast<float>(Abs(x))));
}

void SinCos(float x, float* sine, float* cosine) {
    if (IsNan(x) || IsInf(x)) {
        *sine = *cosine = static_cast<float>(NotANumber());
        return;
    }
    double s, c;
    SinCosOfAbs(static_cast<float>(Abs(x)), &s, &c);
    *sine = static_cast<float>(CopySign(1.0, x) * s);
    *cosine = static_cast<float>(c);
}

float Tan(float x) {
    if (IsNan(x) || IsInf(x)) return static_cast<float>(NotANumber());
    double s, c;
    SinCosOfAbs(static_cast<float>(Abs(x)), &s, &c);
    return static_cast<float>(CopySign(1.0, x) * (s / c));
}

float Atan(float x) {
    if (IsNan(x)) return x;
    return static_cast<float>(CopySign(AtanOfNonNegative(Abs(x)), x));
}

float Atan2(float y, float x) { return static_cast<float>(Atan2OfDoubles(y, x)); }

float Asin(float x) {
    if (!(Abs(x) <= 1.0)) return static_cast<float>(NotANumber());
    const double dx = x;
    return static_cast<float>(Atan2OfDoubles(dx, Sqrt((1.0 - dx) * (1.0 + dx))));
}

float Acos(float x) {
    if (!(Abs(x) <= 1.0)) return static_cast<float>(NotANumber());
    const double dx = x;
    return static_cast<float>(Atan2OfDoubles(Sqrt((1.0 - dx) * (1.0 + dx)), dx));
}

float Exp(float x) { return static_cast<float>(ExpOfDouble(x)); }

float Pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (IsNan(x) || IsNan(y)) return x + y;
    const bool negative = SignBit(x) && x != 0.0f;
    if (negative && !IsInf(y) && !IsInteger(y)) return static_cast<float>(NotANumber());
    const double ax = Abs(x);
    if (ax == 1.0 && IsInf(y)) return 1.0f;
    // log of 0 and of infinity, so that y * log gives the signed infinity e^t needs
    const double log = ax == 0.0 ? -Double(0x7FF0000000000000) : IsInf(ax) ? ax : LogOfPositive(ax);
    const double magnitude = ExpOfDouble(y * log);
    return static_cast<float>(SignBit(x) && IsOddInteger(y) ? -magnitude : magnitude);
}

}  // namespace engine::portable

// The C library's names, for every caller in the process. A build for
// measuring the C library's own (tools/measure-maths) leaves them out.
#ifndef KESTROVA_LIBRARY_MATHS
extern "C" {
float sinf(float x) { return engine::portable::Sin(x); }
float cosf(float x) { return engine::portable::Cos(x); }
void sincosf(float x, float* s, float* c) { engine::portable::SinCos(x, s, c); }
float tanf(float x) { return engine::portable::Tan(x); }
float atanf(float x) { return engine::portable::Atan(x); }
float atan2f(float y, float x) { return engine::portable::Atan2(y, x); }
float asinf(float x) { return engine::portable::Asin(x); }
float acosf(float x) { return engine::portable::Acos(x); }
float expf(float x) { return engine::portable::Exp(x); }
float powf(float x, float y) { return engine::portable::Pow(x, y); }
}
#endif
