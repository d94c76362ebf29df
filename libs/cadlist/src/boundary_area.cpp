/*
 * Computes the area of a boundary from its coordinates and builds closed rings out of open pieces.
 * JOIN_RINGS chains pieces by their end point numbers and returns rings without a repeated origin,
 * the form KAKU_ALL_MEN takes, as it closes the polygon itself.
 */
#include "cadlist/boundary_area.h"

#include <cmath>
#include <utility>

#include "y4appkit/survey.h"

namespace cadlist {

namespace {

double round_to(double v, int32_t digits) {
  MAR_RTN(digits, 1, &v);
  return v;
}

}  // namespace

double KAKU_ALL_MEN(const std::vector<XY>& points, int32_t d) {
  const size_t n = points.size();
  if (n < 3) return 0;
  auto x = [&](size_t i) { return round_to(points[i].x, 3); };
  auto y = [&](size_t i) { return round_to(points[i].y, 3); };
  size_t prev = n - 1;
  // Shifts the y values by the last point's y. The dx values add up to 0 around the ring, so the
  // area is unchanged while the products stay small.
  const double c = 2.0 * y(n - 1);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const double dx = round_to(x(i) - x(prev), 3);
    const double s = round_to(y(i) + y(prev) - c, 3);
    // Twice the signed area. For (0,0), (0,10), (10,10), (10,0) only the third point adds, 10 * 20
    // = 200, which gives 100.
    sum = round_to(sum + dx * s, 6);
    prev = i;
  }
  // Half of a six-decimal sum has at most seven decimals, so the first rounding removes binary
  // noise before the half-up rounding to d. The absolute value makes the direction of travel
  // irrelevant.
  return round_to(round_to(std::fabs(sum / 2.0), 7), d);
}

// Pieces s to p form the current chain. With ends 1-2, 3-2 and 3-1 the chain starts at 1, takes
// the second piece reversed to reach 3 and the third forward to return to 1.
std::vector<Ring> JOIN_RINGS(std::vector<BoundaryPiece> w) {
  std::vector<Ring> rings;
  const size_t k = w.size();
  std::vector<bool> forward(k, true);
  size_t s = 0;
  while (k >= 2 && s + 1 < k) {
    size_t p = s;
    const int32_t origin = w[s].first;
    int32_t end = w[s].last;
    forward[s] = true;
    bool closed = false;
    for (;;) {
      bool taken = false;
      for (size_t i = p + 1; i < k && !taken; ++i) {
        bool fwd;
        if (w[i].first == end) {
          fwd = true;
          end = w[i].last;
        } else if (w[i].last == end) {
          fwd = false;
          end = w[i].first;
        } else {
          continue;
        }
        // The taken piece moves next to the chain; forward is kept by position, so it is set after
        // the swap.
        std::swap(w[i], w[p + 1]);
        forward[p + 1] = fwd;
        ++p;
        taken = true;
      }
      if (!taken) break;
      if (end == origin) {
        closed = true;
        break;
      }
    }
    if (closed) {
      Ring ring;
      size_t total = 0;
      for (size_t r = s; r <= p; ++r) total += w[r].points.size() - (r == s ? 0 : 1);
      // The total still counts the origin twice, hence the extra one.
      if (total > size_t(kRingPoints) + 1) {
        ring.too_many = true;
      } else {
        for (size_t r = s; r <= p; ++r) {
          const auto& pts = w[r].points;
          const size_t skip = r == s ? 0 : 1;  // the joint point is shared
          if (forward[r])
            for (size_t i = skip; i < pts.size(); ++i) ring.points.push_back(pts[i]);
          else
            for (size_t i = skip; i < pts.size(); ++i) ring.points.push_back(pts[pts.size() - 1 - i]);
        }
        if (!ring.points.empty()) ring.points.pop_back();  // the origin repeated
      }
      rings.push_back(std::move(ring));
    }
    // A chain that did not close is passed over with all its pieces.
    s = p + 1;
  }
  return rings;
}

std::string ring_limit_message(int32_t code) {
  return "地区(" + std::to_string(code) + ") 外周点が 4000 点を越えました";
}

}  // namespace cadlist
