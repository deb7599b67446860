/*
 * Holds ReadDecimalFast against std::from_chars as the reference. For each text the fast reading
 * must either give the same bits and the same end pointer, or return null and leave the output as
 * it was. One test fixes which edge cases are taken and which declined; the other draws numbers
 * within the fast range, where declining is a failure too.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/DecimalText.h"

using namespace engine;

namespace {

// The fast reading must give the full conversion's bits and end, or decline.
template <class F>
void ExpectSameAsFromChars(const std::string& text, bool fastExpected) {
    // A marker value, so that a declined reading which still wrote to its output is noticed.
    F fast = F(-7);
    const char* end = ReadDecimalFast(text.data(), text.data() + text.size(), fast);
    EXPECT_EQ(end != nullptr, fastExpected) << text;
    if (!end) {
        EXPECT_EQ(fast, F(-7)) << text << " changed the value it declined";
        return;
    }
    F full = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), full);
    ASSERT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(end, r.ptr) << text;
    // Bits are compared because == would take -0 and 0 as equal.
    EXPECT_EQ(std::memcmp(&fast, &full, sizeof(F)), 0) << text << ": " << fast << " vs " << full;
}

}  // namespace

TEST(DecimalTextTest, ShortNumbersReadExactlyAndTheRestIsDeclined) {
    struct Case {
        const char* text;
        bool fastFloat;
        bool fastDouble;
    };
    // Whole digits may go up to 2^24 = 16777216 for float, so 16777217 is declined there but read
    // as double; 0.1000000000 fails for float because its digits make 1000000000. Powers of ten
    // reach 10 for float and 22 for double. Reading ends where the number does: "1e" gives 1 and
    // "0x10" gives 0.
    const Case cases[] = {
        {"0", true, true},         {"-0", true, true},           {"-0.0", true, true},
        {"1.25", true, true},      {"0.16", true, true},         {"-1.15", true, true},
        {"0.99 0.78", true, true}, {"3e2", true, true},          {"2.5E-3", true, true},
        {"7e+1", true, true},      {"1e", true, true},           {"1e+", true, true},
        {"1e-x", true, true},      {"5.", true, true},           {".5", true, true},
        {"-.5", true, true},       {"0x10", true, true},         {"12abc", true, true},
        {"16777216", true, true},  {"16777217", false, true},    {"0.1000000000", false, true},
        {"1e10", true, true},      {"1e11", false, true},        {"1e-22", false, true},
        {"1e23", false, false},    {"9007199254740993", false, false},
        {"0e5000", false, false},  {"inf", false, false},        {"nan", false, false},
        {"", false, false},        {"-", false, false},          {".", false, false},
        {"e5", false, false},      {"+1", false, false},
    };
    for (const Case& c : cases) {
        ExpectSameAsFromChars<float>(c.text, c.fastFloat);
        ExpectSameAsFromChars<double>(c.text, c.fastDouble);
    }
}

TEST(DecimalTextTest, EveryMantissaAndPowerInRangeRoundsAsTheFullConversion) {
    std::mt19937 rng(5);
    // Integers up to 2^24 and powers of ten up to 10^10 are both exact in a float, so one
    // multiplication or division rounds just once.
    std::uniform_int_distribution<std::uint32_t> mantissa(0, (1u << 24));
    std::uniform_int_distribution<int> power(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t m = mantissa(rng);
        const int p = power(rng);
        // Both spellings: the point inside the digits, and an exponent.
        const int decimals = p < 0 ? -p : 0;
        std::string digits = std::to_string(m);
        // With m = 42 and p = -3, "42" is padded to "0042" and becomes "0.042". For p of zero or
        // more this spelling is the plain integer m.
        if (decimals > 0) {
            while (static_cast<int>(digits.size()) <= decimals) digits.insert(0, "0");
            digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        }
        const std::string sign = i % 2 ? "-" : "";
        ExpectSameAsFromChars<float>(sign + digits, true);
        ExpectSameAsFromChars<double>(sign + digits, true);
        ExpectSameAsFromChars<float>(sign + std::to_string(m) + "e" + std::to_string(p), true);
        ExpectSameAsFromChars<double>(sign + std::to_string(m) + "e" + std::to_string(p), true);
        if (::testing::Test::HasFailure()) break;
    }
}
