// Double-meridian-distance table of one parcel's ring.
#include "arearslt/compute.h"
#include "ring.h"
#include "y4appkit/survey.h"

namespace arearslt {

// Needs only one closing row, so the last side is n itself. The ring is changed in place: a
// closing point may be appended and the coordinates are rounded.
AreaTable dmd_compute(std::vector<RingRow>& rows, const CalcConditions& c,
                      const SideLookup& lookup) {
  AreaTable t;
  if (ring_points(rows) > kMaxPoints) {
    t.refused = true;
    return t;
  }
  FASTMTRX();
  int32_t n = int32_t(rows.size()) - 1;
  if (n < 1) return t;
  for (int32_t i = 1; i <= n; ++i) {
    MAR_RTNA(c.coord_digits, c.coord_method, &rows[size_t(i)].x, c.coord_flag);
    MAR_RTNA(c.coord_digits, c.coord_method, &rows[size_t(i)].y, c.coord_flag);
  }
  // A single point equals itself, so nothing is appended, last stays 1 and no side is computed.
  if (rows[size_t(n)].name != rows[1].name) {
    rows.push_back(rows[1]);
    ++n;
    t.appended = 1;
  }
  t.last = n;
  t.sides.assign(size_t(n) + 1, SideRow{});
  const int32_t cd = c.coord_digits;
  for (int32_t j = 2; j <= n; ++j) {
    // References, so the rounding lands in the ring; side_geometry and the sheet rows then see the
    // rounded coordinates. Nothing may grow the vector inside this loop.
    RingRow& a = rows[size_t(j - 1)];
    RingRow& b = rows[size_t(j)];
    MAR_RTN(cd, c.coord_method, &a.x);
    MAR_RTN(cd, c.coord_method, &a.y);
    MAR_RTN(cd, c.coord_method, &b.x);
    MAR_RTN(cd, c.coord_method, &b.y);
    SideRow& s = t.sides[size_t(j)];
    const SideRow& back = t.sides[size_t(j - 1)];
    s.dx = b.x - a.x;
    s.dy = b.y - a.y;
    MAR_RTN(cd, 1, &s.dx);
    MAR_RTN(cd, 1, &s.dy);
    // Side 1 is all zero and starts the chain: dy of 4 then -1 gives 4, then 4 + 4 - 1 = 7.
    s.dmd = back.dmd + back.dy + s.dy;
    MAR_RTN(cd, 1, &s.dmd);
    s.product = s.dx * s.dmd;
    MAR_RTN(2 * cd, 1, &s.product);
    side_geometry(a.x, a.y, b.x, b.y, a.number, b.number, c, lookup, s);
    t.perimeter += s.length;
    MAR_RTN(c.length_digits, c.length_method, &t.perimeter);
  }
  point_angles(t, n, c);
  return t;
}

}  // namespace arearslt
