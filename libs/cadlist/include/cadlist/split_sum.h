// Split area sums: areas added as a sum of whole parts and a sum of
// fractions, so that a long column of areas loses no decimals, and the
// text of such a sum with d decimals.
#pragma once

#include <cstdint>
#include <string>

namespace cadlist {

struct SplitSum {
  double whole = 0;     // sum of the whole parts (toward zero)
  double fraction = 0;  // sum of the fractions
};

// Splits `value` into its whole part (toward zero) and its fraction.
void MEN_DIV(double value, double* whole, double* fraction);

// Adds `value` to `sum`.
void add_area(SplitSum& sum, double value);

// The text of a split sum with `d` decimals: the whole part, with the
// fraction rounded half up to d decimals carried into it, right-aligned in
// 7 columns (wider when it needs more), then "." and d digits of the
// fraction when d > 0. 12.345 + 0.7 with d = 2 gives "     13.05".
std::string MEN_STR(int32_t d, double whole, double fraction);

}  // namespace cadlist
