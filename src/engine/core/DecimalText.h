#pragma once
// Exact fast reading of short decimal numbers ("-1.25", "0.16", "3e2").
// When the digits fit the type's mantissa and the power of ten is itself
// exact, one correctly rounded multiply or divide gives the same bits as a
// full conversion. Everything else (long mantissas, large exponents, "inf",
// "nan", no digits) is left to the caller's full conversion.
// The browser build reads every model's numbers this way: its C library's
// strtof works in software 128-bit floats, 20 times slower.
#include <cstdint>
#include <type_traits>

namespace engine {

template <class F>
struct DecimalTextLimits;
template <>
struct DecimalTextLimits<float> {
    static constexpr std::uint64_t kMantissa = std::uint64_t{1} << 24;
    static constexpr int kPower = 10;  // 10^10 = 2^10 * 5^10, and 5^10 < 2^24
};
template <>
struct DecimalTextLimits<double> {
    static constexpr std::uint64_t kMantissa = std::uint64_t{1} << 53;
    static constexpr int kPower = 22;
};

// Reads the general-format number at [first, last) into `value` and returns
// its end, or returns nullptr (value untouched) when the text needs the full
// conversion. A sign '+' is not taken, as std::from_chars does not take it.
template <class F>
const char* ReadDecimalFast(const char* first, const char* last, F& value) {
    static_assert(std::is_floating_point_v<F>);
    using Limits = DecimalTextLimits<F>;
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool anyDigit = false;
    auto digit = [&](char c, bool fraction) {
        anyDigit = true;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction) --exponent;
        return mantissa <= Limits::kMantissa;
    };
    for (; p < last && *p >= '0' && *p <= '9'; ++p) {
        if (!digit(*p, false)) return nullptr;
    }
    if (p < last && *p == '.') {
        for (++p; p < last && *p >= '0' && *p <= '9'; ++p) {
            if (!digit(*p, true)) return nullptr;
        }
    }
    if (!anyDigit) return nullptr;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool minus = q < last && *q == '-';
        if (q < last && (*q == '-' || *q == '+')) ++q;
        if (q < last && *q >= '0' && *q <= '9') {  // else the number ends before the 'e'
            int written = 0;
            for (; q < last && *q >= '0' && *q <= '9'; ++q) {
                written = written * 10 + (*q - '0');
                if (written > 1000) return nullptr;
            }
            exponent += minus ? -written : written;
            p = q;
        }
    }
    F result = 0;
    if (mantissa != 0) {
        if (exponent < -Limits::kPower || exponent > Limits::kPower) return nullptr;
        F power = 1;
        for (int i = exponent < 0 ? -exponent : exponent; i > 0; --i) power *= 10;  // exact
        const F m = static_cast<F>(mantissa);  // exact: mantissa <= 2^digits
        result = exponent < 0 ? m / power : m * power;
    }
    value = negative ? -result : result;
    return p;
}

}  // namespace engine
