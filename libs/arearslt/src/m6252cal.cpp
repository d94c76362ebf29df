// Latitude-departure table of one parcel's ring with the coordinate method.
#include <cmath>

#include "arearslt/compute.h"
#include "ring.h"
#include "y4appkit/survey.h"

namespace arearslt {

// Only the fractional part is rounded, first by method 1 and then by the caller's method; the
// whole part is added back untouched. 12.75 splits into 12 and 0.75. trunc cuts toward zero, so
// -12.75 splits into -12 and -0.75 and the sign stays with the fraction.
void SUPER_MARUME_RUTIN(double* value, int32_t first, int32_t second, uint8_t method) {
  const double whole = std::trunc(*value);
  double f = *value - whole;
  MAR_RTN(first, 1, &f);
  MAR_RTN(second, method, &f);
  *value = whole + f;
}

AreaTable ld_compute(std::vector<RingRow>& rows, const CalcConditions& c,
                     const SideLookup& lookup) {
  AreaTable t;
  if (ring_points(rows) > kMaxPoints) {
    t.refused = true;
    return t;
  }
  FASTMTRX();
  const int32_t capacity = int32_t(rows.size()) - 1;
  if (capacity < 1) return t;
  for (int32_t i = 1; i <= capacity; ++i) {
    MAR_RTNA(c.coord_digits, c.coord_method, &rows[size_t(i)].x, c.coord_flag);
    MAR_RTNA(c.coord_digits, c.coord_method, &rows[size_t(i)].y, c.coord_flag);
  }
  // Trailing nameless rows are dropped, but row 1 stays even when it is nameless.
  int32_t n = capacity;
  while (n > 1 && rows[size_t(n)].name.empty()) --n;
  rows.resize(size_t(n) + 1);
  if (n < 2) return t;
  // Copies, not references: the push_back calls below may reallocate the vector.
  const RingRow first = rows[1];
  const RingRow second = rows[2];
  // The table needs the first and second points repeated after the last one. A B C gets A and B
  // appended, A B C A gets B, and A B C A B is left alone; all three end with n = 5 and m = 4. A
  // ring of just A B passes the second test, so m is 1 and no side is computed.
  const bool last_is_first = rows[size_t(n)].name == first.name;
  const bool before_is_first = rows[size_t(n - 1)].name == first.name;
  if (!last_is_first && !before_is_first) {
    rows.push_back(first);
    rows.push_back(second);
    t.appended = 2;
  } else if (last_is_first) {
    rows.push_back(second);
    t.appended = 1;
  }
  n = int32_t(rows.size()) - 1;
  const int32_t m = n - 1;
  t.last = m;
  t.sides.assign(size_t(n) + 1, SideRow{});
  const int32_t cd = c.coord_digits;
  // Takes its argument by value, so the ring keeps its coordinates until the last loop.
  auto rounded = [&](double v) {
    MAR_RTN(cd, c.coord_method, &v);
    return v;
  };

  for (int32_t j = 2; j <= m; ++j) {
    SideRow& s = t.sides[size_t(j)];
    // Spans two sides, from the point before j to the point after it, which is why row n must
    // exist beyond the last side m.
    s.d = rounded(rows[size_t(j + 1)].x) - rounded(rows[size_t(j - 1)].x);
    MAR_RTN(cd, c.coord_method, &s.d);
    s.d_product = s.d * rounded(rows[size_t(j)].y);
    SUPER_MARUME_RUTIN(&s.d_product, 2 * cd, 2 * cd, c.double_area_method);
  }
  for (int32_t j = 2; j <= m; ++j) {
    const RingRow& a = rows[size_t(j - 1)];
    const RingRow& b = rows[size_t(j)];
    SideRow& s = t.sides[size_t(j)];
    const SideRow& back = t.sides[size_t(j - 1)];
    s.dx = rounded(b.x) - rounded(a.x);
    s.dy = rounded(b.y) - rounded(a.y);
    MAR_RTN(cd, 1, &s.dx);
    MAR_RTN(cd, 1, &s.dy);
    // Each step builds on the side before, so j must ascend. Entry 1 is all zero and starts the
    // chain: dy of 3 then 5 gives 3, then 3 + 5 + 3 = 11.
    s.dmd = back.dmd + s.dy + back.dy;
    MAR_RTN(cd, 1, &s.dmd);
    s.product = s.dx * s.dmd;
    SUPER_MARUME_RUTIN(&s.product, 2 * cd, 2 * cd, c.double_area_method);
    side_geometry(a.x, a.y, b.x, b.y, a.number, b.number, c, lookup, s);
    t.perimeter += s.length;
    // Rounded after each addition, so the perimeter is a running sum of lengths that side_geometry
    // has already rounded.
    MAR_RTN(c.length_digits, c.length_method, &t.perimeter);
  }
  point_angles(t, m, c);
  // The rows print their coordinates as the table used them: rounded by the
  // coordinate condition whatever its flag (the sides above took them as
  // read).
  for (int32_t i = 1; i <= n; ++i) {
    rows[size_t(i)].x = rounded(rows[size_t(i)].x);
    rows[size_t(i)].y = rounded(rows[size_t(i)].y);
  }
  return t;
}

}  // namespace arearslt
