// The area computation of one parcel cut by the map-sheet grid.
#include "coordarea/keisub.h"

#include <algorithm>
#include <cmath>

#include "taskwin/taskwin.h"
#include "y4appkit/survey.h"

namespace coordarea {

namespace {

// Cuts a parcel's boundary along a grid of rectangular map sheets and computes the area of the
// resulting pieces. KS_COMPUTE drives it: CROSSW records where the boundary changes sheets,
// ZUTBLST joins those crossings into closed pieces, and NUKE_ZUKAKU_PROC adds sheets lying wholly
// inside the parcel. PLG0MEN and MEISAI_TBL_OUT turn the point codes in t.sequence into area and
// rows, so that list is refilled for every piece. Codes 1 to 3000 are vertices, 3001 to 5999
// crossings, 6001 to 6004 sheet corners. The vertices must already run in the direction of
// positive area, which KAKU_ALL_MEN and HANTAI_MAWARI provide.
constexpr double kTol = 1e-5;
// Widens a sheet slightly in contains(), so that a point on a shared border belongs to both
// neighbours.
constexpr double kInTol = 1e-7;

bool same(double a, double b) { return std::fabs(a - b) <= kTol; }

// Handles one step past either end: with 5 vertices, 0 becomes 5 and 6 becomes 1.
int32_t wrap(const KsTables& t, int32_t i) {
  const int32_t n = t.n();
  if (i < 1) return n;
  if (i > n) return 1;
  return i;
}

// The records of the first record's group.
bool in_group(const KsTables& t, int32_t i) {
  // The list is worked on one scale at a time, and the first record decides which. KS_COMPUTE
  // moves on by erasing the leading group.
  return !t.sheets.empty() && t.sheets[size_t(i)].scale == t.sheets[0].scale;
}

bool contains(const ZukakuEntry& s, double x, double y) {
  return x >= s.xmin - kInTol && x <= s.xmax + kInTol && y >= s.ymin - kInTol &&
         y <= s.ymax + kInTol;
}

bool same_sheet(const ZukakuEntry& a, const ZukakuEntry& b) {
  return same(a.xmax, b.xmax) && same(a.xmin, b.xmin) && same(a.ymax, b.ymax) &&
         same(a.ymin, b.ymin);
}

// A coordinate moved 0.0001 towards the first neighbour that differs from
// it by more than 1e-5; false when neither does.
bool zurasi(double* v, double first, double second) {
  for (double w : {first, second}) {
    if (std::fabs(w - *v) > kTol) {
      *v += w > *v ? 0.0001 : -0.0001;
      return true;
    }
  }
  return false;
}

// Collects up to four different sheets that hold the point, as many as meet at a grid corner. None
// gives -1 and one is the answer. With more, the point lies on a border, and its neighbours on the
// boundary decide which side counts.
int32_t lookup_sp(const KsTables& t, double x, double y, double px, double py, double nx,
                  double ny, int32_t skip, bool next_first) {
  std::vector<int32_t> found;
  for (int32_t i = 0; i < int32_t(t.sheets.size()) && found.size() < 4; ++i) {
    if (i == skip || !in_group(t, i) || !contains(t.sheets[size_t(i)], x, y)) continue;
    bool known = false;
    // Records with the same extent count as one sheet; otherwise a duplicate would look like a
    // border.
    for (int32_t f : found) known |= same_sheet(t.sheets[size_t(f)], t.sheets[size_t(i)]);
    if (!known) found.push_back(i);
  }
  if (found.size() < 2) return found.empty() ? -1 : found[0];
  const ZukakuEntry& c = t.sheets[size_t(found[0])];
  // Example: on a border at X = 300 with the first neighbour at 250, the trial point moves to
  // 299.9999 and falls into the lower sheet alone. The stored point is not changed.
  double sx = x, sy = y;
  if (same(x, c.xmin) || same(x, c.xmax)) {
    if (next_first)
      zurasi(&sx, nx, px);
    else
      zurasi(&sx, px, nx);
  }
  if (same(y, c.ymin) || same(y, c.ymax)) {
    const bool ok = next_first ? zurasi(&sy, ny, py) : zurasi(&sy, py, ny);
    if (!ok) return -1;
  }
  return ZKINDX(t, sx, sy, skip);
}

// A point by its code, rounded to d decimals.
void zhset(const KsTables& t, int16_t code, int32_t sheet, double* x, double* y) {
  // Crossing 3002 is cross[2]. The sheet argument matters only for corner codes.
  if (code >= 1 && code <= 3000) {
    *x = t.vertex[size_t(code)].x;
    *y = t.vertex[size_t(code)].y;
  } else if (code > 3000 && code < 6000) {
    *x = t.cross[size_t(code - 3000)].x;
    *y = t.cross[size_t(code - 3000)].y;
  } else {
    const ZukakuEntry& s = t.sheets[size_t(sheet)];
    // Corner 6000 + side is the one reached at the end of that side when zutblset walks the
    // border.
    switch (code) {
      case 6001: *x = s.xmax, *y = s.ymin; break;
      case 6002: *x = s.xmin, *y = s.ymin; break;
      case 6003: *x = s.xmin, *y = s.ymax; break;
      default: *x = s.xmax, *y = s.ymax; break;
    }
  }
  *x = KS_ROUND(*x, t.digits);
  *y = KS_ROUND(*y, t.digits);
}

// The doubled signed area of a closed ring, the running sum rounded.
double ring_sum(const std::vector<double>& xs, const std::vector<double>& ys, int32_t d) {
  const size_t p = xs.size();
  if (p == 0) return 0;
  // Subtracting a constant from the Y sums keeps the products small; it cancels out because the X
  // steps of a closed ring add up to zero.
  const double base = 2 * ys[p - 1];
  double s = 0;
  for (size_t i = 0; i < p; ++i) {
    const size_t prev = i == 0 ? p - 1 : i - 1;
    const double dx = KS_ROUND(xs[i] - xs[prev], d);
    const double sy = KS_ROUND(ys[i] + ys[prev] - base, d);
    // The ring (0,0), (0,1), (1,1), (1,0) gives +2, twice its area; the opposite direction gives
    // -2. Rounding at every step keeps binary residue from building up.
    s = KS_ROUND(s + dx * sy, 2 * d);
  }
  return s;
}

// The intersection of P-Q with the border of the sheet (edges from
// (Xmax, Ymin) round by (Xmax, Ymax), (Xmin, Ymax), (Xmin, Ymin)).
bool intsec(const KsTables& t, double px, double py, double qx, double qy, int32_t sheet,
            double* rx, double* ry) {
  const ZukakuEntry& s = t.sheets[size_t(sheet)];
  const double cx[5] = {s.xmax, s.xmax, s.xmin, s.xmin, s.xmax};
  const double cy[5] = {s.ymin, s.ymax, s.ymax, s.ymin, s.ymin};
  auto within = [](double v, double a, double b) {
    return v >= std::min(a, b) - kTol && v <= std::max(a, b) + kTol;
  };
  // The second pass accepts the end points that the first refuses. If both passes find nothing, rx
  // and ry keep the caller's values, which CROSSW sets to the current position beforehand.
  for (int pass = 0; pass < 2; ++pass) {
    for (int e = 0; e < 4; ++e) {
      double x = 0, y = 0;
      bool found = false;
      DBCRSPNT(px, py, qx, qy, cx[e], cy[e], cx[e + 1], cy[e + 1], &x, &y, nullptr, nullptr,
               &found);
      if (!found) continue;
      // Even edges have a fixed X and odd ones a fixed Y; that coordinate is rounded to drop the
      // residue of the intersection.
      if (e % 2 == 0)
        x = KS_ROUND(x, 2);
      else
        y = KS_ROUND(y, 2);
      // The strict pass wants the border the segment leaves by: neither
      // its end point nor the point the walk stands on (a point on the
      // border it came in by).
      if (pass == 0 && ((same(x, qx) && same(y, qy)) || (same(x, px) && same(y, py)))) continue;
      if (!within(x, px, qx) || !within(y, py, qy) || !within(x, cx[e], cx[e + 1]) ||
          !within(y, cy[e], cy[e + 1]))
        continue;
      *rx = x;
      *ry = y;
      return true;
    }
  }
  return false;
}

// False means the sequence is full; zutblset turns that into the points-over message.
bool workin(KsTables& t, int16_t code) {
  if (int32_t(t.sequence.size()) >= kKsSequenceMax) return false;
  t.sequence.push_back(code);
  return true;
}

// The boundary chain of a piece entry: its entry crossing, the vertices up
// to the one a crossing follows, the exit crossing.
bool chianout(KsTables& t, size_t e) {
  const int16_t in = t.piece[e].in;
  if (!workin(t, in)) return false;
  // Example: crossing 3001 links to vertex 4, and vertex 6 is marked as followed by a crossing, so
  // the chain is 3001, 4, 5, 6, 3002. A link above 3000 means the boundary passes through the
  // sheet without a vertex, and the chain consists of the two crossings alone.
  const int16_t link = t.cross[size_t(in - 3000)].link;
  if (link >= 1 && link <= 3000) {
    int32_t v = link;
    // Bounds the walk to one step more than there are vertices, should no mark turn up.
    for (int32_t guard = 0; guard <= t.n(); ++guard) {
      if (!workin(t, int16_t(v))) return false;
      if (t.vertex[size_t(v)].mark != 0) break;
      v = wrap(t, v + 1);
    }
  }
  return workin(t, t.piece[e].out);
}

// The order of the tests settles corners: (Xmax, Ymin) counts as side 1 and (Xmin, Ymin) as side
// 2.
int32_t henout(const ZukakuEntry& s, double x, double y) {
  if (same(x, s.xmax)) return 1;
  if (same(y, s.ymin)) return 2;
  if (same(x, s.xmin)) return 3;
  return 4;
}

// Maps the four sides onto one case: a is fixed along the side and b falls in the walking
// direction. Side 3 is walked with Y rising, so b is -Y.
void chmrx(int32_t side, double x, double y, double* a, double* b) {
  switch (side) {
    case 1: *a = x, *b = y; break;
    case 2: *a = y, *b = x; break;
    case 3: *a = x, *b = -y; break;
    default: *a = y, *b = -x; break;
  }
}

// The piece of entry i: chains and sheet corners until it comes back.
bool zutblset(KsTables& t, size_t i, int32_t* status, std::string* message) {
  t.sequence.clear();
  const int32_t sheet = t.entry[i].sheet;
  const ZukakuEntry& s = t.sheets[size_t(sheet)];
  auto overflow = [&]() {
    *status = 1;
    *message = kKsPointsOver;
    return false;
  };
  if (!chianout(t, i)) return overflow();
  double x = 0, y = 0;
  zhset(t, t.piece[i].out, sheet, &x, &y);
  int32_t side = henout(s, x, y);
  for (;;) {
    double a = 0, b = 0;
    chmrx(side, x, y, &a, &b);
    double best = -1.0e8;
    int32_t found = -1;
    // Looks for the nearest entry crossing ahead on this side, that is the largest b below the
    // current one. Leaving side 1 at Y = 40 with entries at 30 and 10 picks 30. Entry i still has
    // state 0, so it can be found too, and that closes the piece.
    for (size_t j = i; j < t.entry.size(); ++j) {
      if (t.entry[j].state != 0 || t.entry[j].sheet != sheet) continue;
      double jx = 0, jy = 0, ja = 0, jb = 0;
      zhset(t, t.piece[j].in, sheet, &jx, &jy);
      chmrx(side, jx, jy, &ja, &jb);
      if (same(ja, a) && jb < b && jb > best) {
        best = jb;
        found = int32_t(j);
      }
    }
    if (found < 0) {
      // Nothing lies ahead on this side, so the sheet corner joins the piece and the search goes
      // on along the next side.
      if (!workin(t, int16_t(6000 + side))) return overflow();
      zhset(t, int16_t(6000 + side), sheet, &x, &y);
      side = side == 4 ? 1 : side + 1;
    } else if (size_t(found) == i) {
      // State 1 marks the entry that stands for a piece; state 2, set below, marks one absorbed by
      // it, so that ZUTBLST does not trace it again.
      t.entry[i].state = 1;
      return true;
    } else {
      if (!chianout(t, size_t(found))) return overflow();
      t.entry[size_t(found)].state = 2;
      zhset(t, t.piece[size_t(found)].out, sheet, &x, &y);
      side = henout(s, x, y);
    }
  }
}

void set_entry_sheet(KsTables& t, size_t e, int32_t k) {
  const KsCross& c = t.cross[size_t(k)];
  // A chain of two crossings is placed by its midpoint, which lies within the sheet even though
  // both ends are on borders. Otherwise the first vertex after the crossing decides, with its
  // neighbours settling a border case.
  if (c.link > 3000) {
    const KsCross& d = t.cross[size_t(c.link - 3000)];
    t.entry[e].sheet = int16_t(
        ZKINDX_SP(t, (c.x + d.x) / 2, (c.y + d.y) / 2, c.x, c.y, d.x, d.y));
  } else {
    const KsVertex& v = t.vertex[size_t(c.link)];
    const KsVertex& p = t.vertex[size_t(wrap(t, c.link - 1))];
    const KsVertex& q = t.vertex[size_t(wrap(t, c.link + 1))];
    t.entry[e].sheet = int16_t(ZKINDX_SP(t, v.x, v.y, p.x, p.y, q.x, q.y));
  }
}

}  // namespace

// The table code rounds through here, so method 1 applies to coordinates and areas alike, whatever
// method the printing uses.
double KS_ROUND(double value, int32_t digits) {
  MAR_RTN(digits, 1, &value);
  return value;
}

void KAKU_ALL_MEN(KsTables& t) {
  std::vector<double> xs, ys;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int32_t i = 1; i <= t.n(); ++i) {
    const double x = KS_ROUND(t.vertex[size_t(i)].x, t.digits);
    const double y = KS_ROUND(t.vertex[size_t(i)].y, t.digits);
    xs.push_back(x);
    ys.push_back(y);
    xmin = i == 1 ? x : std::min(xmin, x);
    xmax = i == 1 ? x : std::max(xmax, x);
    ymin = i == 1 ? y : std::min(ymin, y);
    ymax = i == 1 ? y : std::max(ymax, y);
  }
  const double s = ring_sum(xs, ys, t.digits);
  t.area2 = std::fabs(s);
  // Halving adds a decimal: with 2 digits the doubled area has 4, and 0.0001 / 2 = 0.00005 needs
  // the fifth.
  t.area = KS_ROUND(std::fabs(s) / 2, 2 * t.digits + 1);
  t.reversed = s / 2 < 0;
  // The middle of the extents, not the centre of gravity.
  t.cx = (xmin + xmax) / 2;
  t.cy = (ymin + ymax) / 2;
}

// Vertex 1 stays first and the others are mirrored. With n = 5, m is 3 and the swaps are 2-5 and
// 3-4; with n = 4, m is 2 and only 2-4 is swapped.
void HANTAI_MAWARI(KsTables& t) {
  const int32_t n = t.n();
  const int32_t m = int32_t(std::lround(n / 2.0 + 0.3));
  for (int32_t j = 1; j <= m - 1; ++j)
    std::swap(t.vertex[size_t(1 + j)], t.vertex[size_t(n + 1 - j)]);
}

// Takes the first match in list order and does not resolve borders; -1 means no sheet of the
// leading group holds the point.
int32_t ZKINDX(const KsTables& t, double x, double y, int32_t skip) {
  for (int32_t i = 0; i < int32_t(t.sheets.size()); ++i)
    if (i != skip && in_group(t, i) && contains(t.sheets[size_t(i)], x, y)) return i;
  return -1;
}

int32_t ZKINDX_SP(const KsTables& t, double x, double y, double px, double py, double nx,
                  double ny) {
  return lookup_sp(t, x, y, px, py, nx, ny, -1, false);
}

// Differs from ZKINDX_SP in leaving out one sheet and asking the next neighbour first; CROSSW uses
// it when the plain lookup returns the sheet being left.
int32_t ZKINDX_SPSP(const KsTables& t, double x, double y, double px, double py, double nx,
                    double ny, int32_t skip) {
  return lookup_sp(t, x, y, px, py, nx, ny, skip, true);
}

// Walks the boundary once round from vertex 1 and returns the sheet it ends on, or -1 if it left
// the sheets. It fills vertex marks (the crossing that follows) and crossing links (the point that
// follows), which chianout reads later.
int32_t CROSSW(KsTables& t, int32_t* status, std::string* message) {
  *status = 0;
  const int32_t n = t.n();
  for (int32_t i = 1; i <= n; ++i) t.vertex[size_t(i)].mark = 0;
  t.cross.assign(1, KsCross{});
  // The reference may dangle after the next growth, so it is fetched anew for each assignment.
  auto cross_at = [&](int32_t k) -> KsCross& {
    if (int32_t(t.cross.size()) <= k) t.cross.resize(size_t(k) + 1);
    return t.cross[size_t(k)];
  };
  int32_t k = 1;
  const KsVertex& v1 = t.vertex[1];
  int32_t cur = ZKINDX_SP(t, v1.x, v1.y, t.vertex[size_t(n)].x, t.vertex[size_t(n)].y,
                          t.vertex[size_t(wrap(t, 2))].x, t.vertex[size_t(wrap(t, 2))].y);
  double px = v1.x, py = v1.y;
  // Starts at vertex 2 and stops after vertex 1, so the closing edge is included.
  for (int32_t i = wrap(t, 2);; i = wrap(t, i + 1)) {
    if (cur == -1 || *status != 0) break;
    const KsVertex& q = t.vertex[size_t(i)];
    const KsVertex& qp = t.vertex[size_t(wrap(t, i - 1))];
    const KsVertex& qn = t.vertex[size_t(wrap(t, i + 1))];
    const int32_t qs = ZKINDX_SP(t, q.x, q.y, qp.x, qp.y, qn.x, qn.y);
    bool crossed = false;
    // One edge can pass several sheets. If edge 4-5 crosses two borders, vertex 4 is marked 3001,
    // crossing 1 links to 3002 and crossing 2 to vertex 5.
    while (cur != qs && cur != -1 && *status == 0) {
      double rx = px, ry = py;
      // When the current position already lies in the target sheet, the crossing is placed there
      // without an intersection.
      if (qs < 0 || !contains(t.sheets[size_t(qs)], px, py))
        intsec(t, px, py, q.x, q.y, cur, &rx, &ry);
      if (crossed) {
        cross_at(k).link = int16_t(3001 + k);
        if (++k > kKsCrossMax) {
          *status = 1;
          *message = kKsCrossOver;
          break;
        }
      } else {
        t.vertex[size_t(wrap(t, i - 1))].mark = int16_t(3000 + k);
      }
      cross_at(k).x = rx;
      cross_at(k).y = ry;
      crossed = true;
      px = rx;
      py = ry;
      if (same(rx, q.x) && same(ry, q.y)) {
        cur = qs;
      } else {
        const int32_t from = cur;
        cur = ZKINDX_SP(t, rx, ry, qp.x, qp.y, qn.x, qn.y);
        if (cur == from) cur = ZKINDX_SPSP(t, rx, ry, qp.x, qp.y, qn.x, qn.y, from);
      }
      if (cur == qs) {
        // The edge has arrived in its end vertex's sheet, so the last crossing links to that
        // vertex.
        cross_at(k).link = int16_t(i);
        if (++k > kKsCrossMax) {
          *status = 1;
          *message = kKsCrossError;
        }
      }
    }
    px = q.x;
    py = q.y;
    if (i == 1) break;
  }
  // k is the next free slot: k = 3 leaves the placeholder and crossings 1 and 2.
  t.cross.resize(size_t(std::min(k, kKsCrossMax + 1)));
  return cur;
}

void PLG0MEN(const KsTables& t, int32_t sheet, double* area, double* cx, double* cy) {
  std::vector<double> xs, ys;
  double sx = 0, sy = 0;
  for (int16_t code : t.sequence) {
    double x = 0, y = 0;
    zhset(t, code, sheet, &x, &y);
    xs.push_back(x);
    ys.push_back(y);
    sx += x;
    sy += y;
  }
  const double s = ring_sum(xs, ys, t.digits);
  *area = KS_ROUND(std::fabs(s) / 2, 2 * t.digits + 1);
  // The centre is the mean of the points; an empty sequence divides by 1 and gives zeros.
  const double p = xs.empty() ? 1 : double(xs.size());
  *cx = sx / p;
  *cy = sy / p;
}

bool MEISAI_TBL_OUT(KsTables& t, int32_t sheet, double area) {
  // Where this piece's rows begin, needed to undo them when the table fills up and to find its
  // first row afterwards.
  const size_t first = t.detail.size();
  const size_t p = t.sequence.size();
  auto number_of = [&](int16_t code) { return code >= 1 && code <= 3000 ? t.vertex[size_t(code)].number : 0; };
  // A boundary point on a sheet border is followed by the crossing at its
  // place: the edge between them gives no row, and the point's number
  // goes to the row that stands for that place.
  int32_t carried = 0;
  for (size_t i = 0; i < p; ++i) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    zhset(t, t.sequence[i], sheet, &x1, &y1);
    zhset(t, t.sequence[(i + 1) % p], sheet, &x2, &y2);
    if (same(x1, x2) && same(y1, y2)) {
      if (const int32_t n = number_of(t.sequence[i]); n != 0) {
        carried = n;
        // At the end of the ring the coinciding place is the piece's first row, which takes the
        // number if it has none.
        if (i + 1 == p && t.detail.size() > first && t.detail[first].number == 0) t.detail[first].number = n;
      }
      continue;
    }
    if (int32_t(t.detail.size()) >= kKsDetailMax) {
      t.detail.resize(first);
      return false;
    }
    KsDetail row;
    const int16_t code = t.sequence[i];
    row.number = number_of(code);
    if (row.number == 0) row.number = carried;
    carried = 0;
    row.x = x1;
    row.y = y1;
    LARECSUB(&x1, &y1, &x2, &y2, &row.length, &row.direction);
    t.detail.push_back(row);
  }
  if (t.detail.size() > first) {
    // The first row carries the sheet and the last the area; printing relies on this split.
    t.detail[first].sheet = sheet;
    t.detail.back().area = area;
  }
  return true;
}

// Tests whether the sheet's centre lies inside the parcel by counting the edges a ray from it
// meets; an odd count means inside.
bool ZUKAKU_NAIHOU_CHK(const KsTables& t, const ZukakuEntry& s) {
  const double cx = (s.xmin + s.xmax) / 2, cy = (s.ymin + s.ymax) / 2;
  std::vector<double> dirs;
  double far = 0;
  for (int32_t i = 1; i <= t.n(); ++i) {
    double x1 = cx, y1 = cy, x2 = t.vertex[size_t(i)].x, y2 = t.vertex[size_t(i)].y;
    double length = 0, direction = 0;
    LARECSUB(&x1, &y1, &x2, &y2, &length, &direction);
    dirs.push_back(direction);
    far = std::max(far, length);
  }
  std::sort(dirs.begin(), dirs.end());
  // The ray goes through the middle of the widest gap between sorted vertex directions, so that it
  // does not run through a vertex and count two edges. Directions 10, 80 and 200 give gaps of 70
  // and 120, and the ray 140.
  double gap = -1, ray = 0;
  for (size_t i = 1; i < dirs.size(); ++i) {
    if (dirs[i] - dirs[i - 1] > gap) {
      gap = dirs[i] - dirs[i - 1];
      ray = (dirs[i] + dirs[i - 1]) / 2;
    }
  }
  double ex = 0, ey = 0;
  // Twice the farthest vertex distance, so the ray ends outside the parcel.
  VECTER(cx, cy, ray, 2 * far, &ex, &ey);
  auto zero_one = [](double v) { return v >= -kInTol && v <= 1 + kInTol; };
  int32_t count = 0;
  for (int32_t i = 1; i <= t.n(); ++i) {
    const KsVertex& a = t.vertex[size_t(i)];
    const KsVertex& b = t.vertex[size_t(wrap(t, i + 1))];
    double tt = 0, ss = 0;
    bool found = false;
    DBCRSPNT(cx, cy, ex, ey, a.x, a.y, b.x, b.y, nullptr, nullptr, &tt, &ss, &found);
    if (found && zero_one(tt) && zero_one(ss)) ++count;
  }
  return count % 2 == 1;
}

void ZUTBLST(KsTables& t, int32_t* status, std::string* message) {
  const int32_t count = int32_t(t.cross.size()) - 1;
  t.entry.clear();
  t.piece.clear();
  for (int32_t k = 1; k <= count; ++k) {
    if (int32_t(t.entry.size()) >= kKsPieceMax) {
      *status = 1;
      *message = kKsCrossOver;
      return;
    }
    t.entry.push_back(PieceEntry{});
    KsPiece piece;
    piece.in = int16_t(3000 + k);
    // The chain from crossing k ends at crossing k + 1, and the last one returns to crossing 1.
    // entry and piece share the same index.
    piece.out = int16_t(k == count ? 3001 : 3001 + k);
    t.piece.push_back(piece);
    set_entry_sheet(t, t.entry.size() - 1, k);
  }
  for (size_t i = 0; i < t.entry.size(); ++i) {
    // Skips chains already absorbed into an earlier piece and those without a sheet.
    if (t.entry[i].state != 0 || t.entry[i].sheet < 0) continue;
    if (!zutblset(t, i, status, message)) return;
    double area = 0;
    PLG0MEN(t, t.entry[i].sheet, &area, &t.piece[i].cx, &t.piece[i].cy);
    t.entry[i].area = area;
    if (area == 0) {
      // A piece that rounds to no area gives no rows.
      t.entry[i].state = 2;
      continue;
    }
    if (!MEISAI_TBL_OUT(t, t.entry[i].sheet, area)) {
      *status = 1;
      *message = kKsPointsOver;
      return;
    }
  }
}

void NUKE_ZUKAKU_PROC(KsTables& t, int32_t* status, std::string* message) {
  for (int32_t s = 0; s < int32_t(t.sheets.size()); ++s) {
    if (!in_group(t, s)) continue;
    const ZukakuEntry& z = t.sheets[size_t(s)];
    bool held = false;
    // Compared by sheet id, so a second record of the same sheet also counts as held.
    for (const PieceEntry& e : t.entry)
      held |= e.sheet >= 0 && t.sheets[size_t(e.sheet)].id == z.id;
    if (held || !ZUKAKU_NAIHOU_CHK(t, z)) continue;
    // The four corners in the direction of positive area, matching the traced pieces.
    t.sequence = {6002, 6003, 6004, 6001};
    double area = 0, cx = 0, cy = 0;
    PLG0MEN(t, s, &area, &cx, &cy);
    // Room for the entry and its four rows is checked before anything is added, so MEISAI_TBL_OUT
    // below cannot run out of space.
    if (int32_t(t.entry.size()) >= kKsPieceMax ||
        (area != 0 && int32_t(t.detail.size()) + 4 > kKsDetailMax)) {
      *status = 1;
      *message = kKsCrossOver;
      return;
    }
    PieceEntry e;
    e.sheet = int16_t(s);
    e.state = 1;
    e.area = area;
    t.entry.push_back(e);
    KsPiece piece;
    piece.cx = cx;
    piece.cy = cy;
    t.piece.push_back(piece);
    if (area != 0) MEISAI_TBL_OUT(t, s, area);
  }
}

// Expects loaded vertices and a sheet list; results from an earlier run are cleared first.
// walk_sheet is an index into the list as it stands after any groups were erased.
void KS_COMPUTE(KsTables& t, int32_t* walk_sheet, int32_t* status, std::string* message) {
  *status = 0;
  t.entry.clear();
  t.piece.clear();
  t.detail.clear();
  t.sequence.clear();
  int32_t sheet = -1;
  for (;;) {
    sheet = CROSSW(t, status, message);
    if (*status != 0 || sheet != -1) break;
    // The walk left the sheets: drop the first group and try the next.
    const int32_t group = t.sheets.empty() ? 0 : t.sheets[0].scale;
    size_t drop = 0;
    while (drop < t.sheets.size() && t.sheets[drop].scale == group) ++drop;
    if (drop >= t.sheets.size()) {
      *status = 1;
      *message = kKsShiftError;
      break;
    }
    t.sheets.erase(t.sheets.begin(), t.sheets.begin() + std::ptrdiff_t(drop));
  }
  *walk_sheet = sheet;
  if (*status != 0) return;
  if (t.cross.size() <= 1) {
    t.sequence.clear();
    for (int32_t i = 1; i <= t.n(); ++i) t.sequence.push_back(int16_t(i));
    // Without a crossing the vertices themselves form the only ring. Area 0 is passed so that the
    // last row shows no partial area.
    if (!MEISAI_TBL_OUT(t, sheet, 0.0)) {
      *status = 1;
      *message = kKsPointsOver;
    }
    return;
  }
  ZUTBLST(t, status, message);
  if (*status != 0) return;
  NUKE_ZUKAKU_PROC(t, status, message);
}

// 250 leads to 500; 50000 and any value outside the series lead to 100000, which ends the search
// in SYUKUSYAKU_GET.
int32_t SCALE_NEXT(int32_t scale) {
  static constexpr int32_t kSeries[] = {250,   500,   1000,  2500,  5000,  7500,  10000,
                                        12500, 15000, 17500, 20000, 30000, 50000};
  for (size_t i = 0; i + 1 < std::size(kSeries); ++i)
    if (kSeries[i] == scale) return kSeries[i + 1];
  return 100000;
}

}  // namespace coordarea
