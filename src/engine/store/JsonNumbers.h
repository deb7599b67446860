#pragma once
// Numbers through JSON. Internal to the JSON utility.
#include <string>

namespace engine::json_numbers {

// Appends the shortest decimal that reads back as exactly `value` (finite
// values only), laid out as: integral values with ".0" up to 15 digits
// (1.0, 100000.0), fixed point down to 0.0001, else d.ddde+XX (1e+20, 1e-05).
void AppendShortest(std::string& out, float value);
void AppendShortest(std::string& out, double value);

// The double nearest to the float's shortest decimal form (0.1f -> 0.1):
// what a parser reads from the text AppendShortest wrote.
double FloatToDouble(float value);

// The inverse: the float whose shortest form reads as `value`. Plain
// rounding of the double misses in a few cases (7.038531e-26 lies almost
// exactly between two floats and rounds to the wrong one by way of the
// double). For any other number: the nearest float.
float DoubleToFloat(double value);

}  // namespace engine::json_numbers
