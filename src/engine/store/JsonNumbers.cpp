/*
 * Turns floats and doubles into their shortest decimal text and carries floats through double
 * without changing that text. AppendShortestOf takes the digits and the exponent from
 * std::to_chars, and AppendLaidOut arranges them in fixed point or with an exponent. DoubleToFloat
 * checks its candidates with FloatToDouble, so the two must keep using the same shortest form.
 */
#include "engine/store/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace engine::json_numbers {
namespace {

constexpr int MAX_FIXED_DIGITS = 15;  // beyond, an exponent
constexpr int MIN_FIXED_POINT = -4;   // 0.0001 is fixed, 0.00001 is 1e-05

// `digits` d1 d2 ... dk with the decimal point after the first `point` of them
// (negative: that many zeros before d1).
void AppendLaidOut(std::string& out, bool negative, std::string_view digits, int point) {
    const int count = static_cast<int>(digits.size());
    if (negative) out += '-';
    // Integral value: 100000 arrives as digits "1" with point 6, so five zeros and ".0" follow.
    if (count <= point && point <= MAX_FIXED_DIGITS) {
        out.append(digits);
        out.append(static_cast<std::size_t>(point - count), '0');
        out += ".0";
    } else if (0 < point && point <= MAX_FIXED_DIGITS) {
        out.append(digits.substr(0, static_cast<std::size_t>(point)));
        out += '.';
        out.append(digits.substr(static_cast<std::size_t>(point)));
    } else if (MIN_FIXED_POINT < point && point <= 0) {
        // 0.001 arrives as digits "1" with point -2: "0.", two zeros, then the digit.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits);
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        // The point now sits after d1, hence one less: digits "1" with point 21 give 1e+20.
        const int exponent = point - 1;
        out += exponent < 0 ? "e-" : "e+";
        if (std::abs(exponent) < 10) out += '0';
        out += std::to_string(std::abs(exponent));
    }
}

template <class F>
void AppendShortestOf(std::string& out, F value) {
    // Shortest round-trip digits in the form [-]d[.ddd]e(+|-)XX.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(printed.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    // In "1e+05" the 'e' is at index 1 and there is no fraction; in "1.25e+01" it is at 4, so the
    // two characters from index 2 are added.
    if (e > 1) digits.append(text.substr(2, e - 2));
    int exponent = 0;
    // from_chars rejects a plus sign, so parsing starts behind the sign, which is applied
    // afterwards.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;
    AppendLaidOut(out, negative, digits, exponent + 1);
}

}  // namespace

void AppendShortest(std::string& out, float value) { AppendShortestOf(out, value); }
void AppendShortest(std::string& out, double value) { AppendShortestOf(out, value); }

double FloatToDouble(float value) {
    if (!std::isfinite(value)) return value;
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    double nearest = 0.0;
    std::from_chars(digits, printed.ptr, nearest);
    return nearest;
}

float DoubleToFloat(double value) {
    const float rounded = static_cast<float>(value);
    // An infinite result is returned as it is; JsonReader::ReadFloat reports it as out of range.
    if (!std::isfinite(rounded) || FloatToDouble(rounded) == value) return rounded;
    constexpr float UP = std::numeric_limits<float>::infinity();
    // Next to the largest float the neighbour is infinity, which cannot equal the finite value and
    // so is not chosen.
    for (const float neighbour : {std::nextafter(rounded, UP), std::nextafter(rounded, -UP)}) {
        if (FloatToDouble(neighbour) == value) return neighbour;
    }
    return rounded;
}

}  // namespace engine::json_numbers
