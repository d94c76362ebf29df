// The area of a ring of points the textbook way, for the tests that check
// computed areas against it.
#pragma once

#include <cmath>
#include <cstddef>

namespace qortest {

// Twice the area of the ring `p` (points with members x and y): the
// magnitude of the sum of x_i * y_(i+1) - x_(i+1) * y_i, summed in long
// double.
template <class Points>
double twice_area(const Points& p) {
  long double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += (long double)a.x * b.y - (long double)b.x * a.y;
  }
  return double(std::fabs(s));
}

}  // namespace qortest
