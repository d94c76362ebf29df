// Module ZMN_UTL (generation B): the map-sheet table and its predicates.
#include "coordarea/zmn_utl.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "coordarea/crs_tbl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/plottrim.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console.h"
#include "y4rdbsrv/y4rdbsrv.h"
#include "y4wtzhyo/y4wtzhyo.h"

namespace coordarea::gen_b {

namespace {

constexpr double kTiny = 1e-7;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Set between ZUKAKU_STT and ZUKAKU_END; outside that span ZUKAKU_ADD refuses sheets. ZUKAKU_INIT
// empties the table but leaves this set.
bool g_allocated = false;
std::vector<ZmnSheet> g_sheets;
const ZmnSheet kNoSheet{};

void message(const char* text) { APERROR(501, qor::PStr(text).raw()); }

// Distance and direction (from the X axis towards Y, 0 to 2π) from p to q,
// whatever angle mode the survey routines are in.
void direction(double px, double py, double qx, double qy, double* length, double* angle) {
  *length = std::hypot(qx - px, qy - py);
  *angle = ATAN0(qx - px, qy - py);
}

// Sorts by repeated neighbour exchange and gives the middle of the first
// largest gap between neighbours (the wrap-around gap not considered); the
// first direction when no gap is positive.
double widest_gap_middle(std::vector<double>& a) {
  // The caller's vector is sorted in place, so afterwards its entries no longer correspond to
  // corner or point numbers.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < a.size(); ++i)
      if (a[i] > a[i + 1]) {
        std::swap(a[i], a[i + 1]);
        swapped = true;
      }
  }
  // Directions 0.1, 0.3 and 2.3 have their largest gap, 2.0, between the last two, which gives
  // 1.3.
  double best = 0, middle = a.empty() ? 0 : a[0];
  for (size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i + 1] - a[i] > best) {
      best = a[i + 1] - a[i];
      middle = (a[i] + a[i + 1]) / 2;
    }
  return middle;
}

// Corners are numbered 1 to 4 in a ring: the next after 4 is 1, and the one before 1 is 4.
int32_t next_corner(int32_t k) { return k % 4 + 1; }
int32_t prev_corner(int32_t k) { return (k + 2) % 4 + 1; }

}  // namespace

bool ISZERO(double v) { return std::fabs(v) < kTiny; }
bool ISONE(double v) { return std::fabs(v - 1) < kTiny; }
// The tolerance lets a crossing exactly at the end of a segment count in spite of rounding.
bool ISZEROONE(double v) { return (v >= 0 && v <= 1) || ISZERO(v) || ISONE(v); }

// Compares each axis by itself, so the tolerance is a square around the point, not a circle.
bool POINT_EQ(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= kPointEq && std::fabs(y1 - y2) <= kPointEq;
}

void SWAP_REL(double* a, double* b) { std::swap(*a, *b); }

void PUT_REL4(double* a, double* b, double va, double vb) {
  *a = va;
  *b = vb;
}

void ZUKAKU_STT() {
  g_sheets.clear();
  // Room for the full kZmnMax sheets is taken at once, so adding sheets does not move the table
  // and references from ZUKAKU_GET stay valid meanwhile.
  g_sheets.reserve(size_t(kZmnMax));
  g_allocated = true;
}

void ZUKAKU_INIT() { g_sheets.clear(); }

void ZUKAKU_END() {
  g_sheets.clear();
  g_sheets.shrink_to_fit();
  g_allocated = false;
}

int32_t ZUKAKU_MAX() { return int32_t(g_sheets.size()); }

void ZUKAKU_ADD(int32_t id, const std::string& name, int32_t scale, const double* cx,
                const double* cy, int32_t* error) {
  *error = 0;
  if (!g_allocated || int32_t(g_sheets.size()) >= kZmnMax) {
    message("図郭数オーバー");
    *error = 1;
    return;
  }
  ZmnSheet s;
  s.id = id;
  s.name = name.substr(0, qor::safe_cut(name, 80));
  s.scale = scale;
  for (int k = 1; k <= 4; ++k) {
    s.cx[k] = cx[k];
    s.cy[k] = cy[k];
  }
  g_sheets.push_back(s);
}

// Sheets are numbered from 1. A number out of range gives the empty sheet, so callers need no null
// test.
const ZmnSheet& ZUKAKU_GET(int32_t j) {
  if (j < 1 || j > int32_t(g_sheets.size())) return kNoSheet;
  return g_sheets[size_t(j - 1)];
}

void ZUKAKU_USE_SET(int32_t j) {
  if (j >= 1 && j <= int32_t(g_sheets.size())) g_sheets[size_t(j - 1)].used = 1;
}

// Adds the sheets of the given scale and of kind 1 whose box meets the given box. The table is not
// emptied here, so ZUKAKU_INIT has to come first or earlier sheets remain in it.
void GET_ZUKAKU(int32_t system, double min_x, double min_y, double max_x, double max_y,
                int32_t scale, int32_t* error) {
  *error = 0;
  int32_t status = 0;
  RS_ZMN_TOP(&status);
  while (*error == 0 && status == 0) {
    RS_ZMN_REC r{};
    RS_ZMN_READ_SP_SP(&r, &status);
    if (status != 0) break;
    if (r.scale == scale && r.kind == 1) {
      // Paper sizes are hundredths of a metre: 25 by 35 at scale 500 gives 125 by 175 on the
      // ground.
      const double x0 = r.origin_x, x1 = x0 + double(scale) * r.paper_x * 0.01;
      const double y0 = r.origin_y, y1 = y0 + double(scale) * r.paper_y * 0.01;
      // Entry 0 is unused. Corners run from high X, low Y through low X, low Y and low X, high Y
      // to high X, high Y; the box below and KOU_HANTEI rely on this order.
      double cx[5] = {0, x1, x0, x0, x1}, cy[5] = {0, y0, y0, y1, y1};
      bool converted = true;
      for (int k = 1; k <= 4 && converted; ++k) {
        double p[2] = {cx[k], cy[k]};
        // One corner that does not convert ends the loop and leaves the whole sheet out, without
        // an error.
        converted = ZHEN_MID(system, p, p);
        cx[k] = p[0];
        cy[k] = p[1];
      }
      if (converted) {
        const double sx0 = std::min(cx[2], cx[3]), sx1 = std::max(cx[1], cx[4]);
        const double sy0 = std::min(cy[1], cy[2]), sy1 = std::max(cy[3], cy[4]);
        // The comparisons are strict, so a sheet that only touches the box is kept.
        if (!(sx0 > max_x || sx1 < min_x || sy0 > max_y || sy1 < min_y))
          ZUKAKU_ADD(r.id, std::string(qor::pstr_view(r.name)), r.scale, cx, cy, error);
      }
    }
    if (*error == 0) RS_ZMN_SKP(&status);
  }
  if (*error == 0 && g_sheets.empty()) {
    message("図郭ＤＢなし");
    *error = 1;
  }
}

// Returns 0 inside, 1 on a corner or side, 2 outside. It counts how many sides a ray from the
// point crosses; an odd count means inside.
int32_t ZUKAKU_IN(double x, double y, const ZmnSheet& s) {
  for (int k = 1; k <= 4; ++k)
    if (POINT_EQ(x, y, s.cx[k], s.cy[k])) return 1;
  std::vector<double> a(4);
  double m = 0;
  for (int k = 1; k <= 4; ++k) {
    double d = 0;
    direction(x, y, s.cx[k], s.cy[k], &d, &a[size_t(k - 1)]);
    m = std::max(m, d);
  }
  // Aiming at the middle of the widest gap keeps the ray away from the corners, where one crossing
  // could be counted for two sides.
  const double theta = widest_gap_middle(a);
  double fx = 0, fy = 0;
  // Twice the distance of the farthest corner puts the ray's end beyond the sheet.
  VECTER(x, y, theta, 2 * m, &fx, &fy);
  int32_t count = 0;
  for (int k = 1; k <= 4; ++k) {
    const int e = next_corner(k);
    double t = 0, u = 0;
    bool found = false;
    DBCRSPNT(x, y, fx, fy, s.cx[k], s.cy[k], s.cx[e], s.cy[e], nullptr, nullptr, &t, &u, &found);
    if (found && ISZEROONE(t) && ISZEROONE(u)) {
      // A crossing at the start of the ray means that the point itself lies on this side.
      if (ISZERO(t)) return 1;
      ++count;
    }
  }
  return count % 2 == 1 ? 0 : 2;
}

// Classifies how the boundary passes the point p on side k of sheet j, coming from b and going on
// to a. Both directions are tested against the sector the sheet fills as seen from p: only a
// inside is kKindIn, only b inside kKindOut.
int16_t KOU_HANTEI(int32_t j, int32_t k, double px, double py, double bx, double by, double ax,
                   double ay) {
  const ZmnSheet& s = ZUKAKU_GET(j);
  int32_t q1 = k, q2 = next_corner(k);
  for (int m = 1; m <= 4; ++m)
    if (POINT_EQ(px, py, s.cx[m], s.cy[m])) {
      // At a corner the sector lies between the two neighbouring corners, whatever side was passed
      // in.
      q1 = prev_corner(m);
      q2 = next_corner(m);
    }
  double len = 0, d1 = 0, d2 = 0, db = 0, da = 0;
  direction(px, py, s.cx[q1], s.cy[q1], &len, &d1);
  direction(px, py, s.cx[q2], s.cy[q2], &len, &d2);
  direction(px, py, bx, by, &len, &db);
  direction(px, py, ax, ay, &len, &da);
  // A sector across direction 0 gets its end raised by a full turn. On side 2 it runs from 3π/2 to
  // 5π/2, and direction 0 is found in it as 2π, which is why both tests below also try the angle
  // plus a turn.
  if (d1 > d2) d2 += kTwoPi;
  // The limits are half open in opposite ways. A boundary running along the side in corner order
  // is inside on both tests and gives kKindTouch; running the other way it is outside on both and
  // gives kKindGraze.
  auto before_in = [&](double v) { return (d1 <= v && v < d2) || ISZERO(v - d1); };
  auto after_in = [&](double v) { return (d1 < v && v <= d2) || ISZERO(v - d2); };
  const bool b_in = before_in(db) || before_in(db + kTwoPi);
  const bool a_in = after_in(da) || after_in(da + kTwoPi);
  if (b_in && !a_in) return kKindOut;
  if (!b_in && a_in) return kKindIn;
  if (!b_in && !a_in) return kKindGraze;
  return kKindTouch;
}

// Finds unmarked sheets whose centre lies inside the boundary and enters their four corners as
// crossings. The centre can speak for the whole sheet only if the boundary does not cut it, so
// ZUKAKU_USE_SET must have marked the cut sheets before.
void ZUKAKU_NAIHOU_CHK(int32_t* error) {
  *error = 0;
  const int32_t n = HITU_MAX();
  if (n < 3) return;
  std::vector<double> a(static_cast<size_t>(n), 0.0);
  for (int32_t j = 1; j <= ZUKAKU_MAX() && *error == 0; ++j) {
    const ZmnSheet& s = ZUKAKU_GET(j);
    if (s.used != 0) continue;
    const double zx = (s.cx[1] + s.cx[2] + s.cx[3] + s.cx[4]) / 4;
    const double zy = (s.cy[1] + s.cy[2] + s.cy[3] + s.cy[4]) / 4;
    double m = 0;
    for (int32_t i = 1; i <= n; ++i) {
      double d = 0;
      direction(zx, zy, HITU_X(i), HITU_Y(i), &d, &a[size_t(i - 1)]);
      m = std::max(m, d);
    }
    const double theta = widest_gap_middle(a);
    double fx = 0, fy = 0;
    VECTER(zx, zy, theta, 2 * m, &fx, &fy);
    int32_t count = 0;
    for (int32_t i = 1; i <= n; ++i) {
      // The last point joins to the first: with 4 points, 4 goes to 1.
      const int32_t e = i % n + 1;
      double t = 0, u = 0;
      bool found = false;
      DBCRSPNT(zx, zy, fx, fy, HITU_X(i), HITU_Y(i), HITU_X(e), HITU_Y(e), nullptr, nullptr, &t,
               &u, &found);
      if (found && ISZEROONE(t) && ISZEROONE(u)) ++count;
    }
    // An even count means that the centre is outside, so the sheet adds nothing.
    if (count % 2 == 0) continue;
    // Indexed by corner number: corner 1 is entered as leaving, corner 4 as entering, and 2 and 3
    // carry no kind.
    const int16_t kinds[5] = {0, kKindOut, kKindNone, kKindNone, kKindIn};
    for (int16_t c = 1; c <= 4 && *error == 0; ++c)
      KOU_ADD(0, s.cx[c], s.cy[c], 0, j, c, 0, kKouCross, kinds[c], 0, error);
  }
}

}  // namespace coordarea::gen_b
