// Module HITU_TBL (generation B): the parcel table.
#include "coordarea/hitu_tbl.h"

#include <cmath>
#include <utility>
#include <vector>

#include "coordarea/keisub.h"

namespace coordarea::gen_b {

namespace {

// Holds the boundary points of one parcel in order, with flags for a refused point and for a
// boundary cut short. HITU_STT must come before the first add; the points can then be read by
// 1-based number, reversed or measured for area.
struct HituRecord {
  int32_t number = 0;
  double x = 0, y = 0;
};

bool g_allocated = false;
bool g_over = false;
bool g_cut = false;
std::vector<HituRecord> g_table;

bool valid(int32_t i) { return i >= 1 && i <= int32_t(g_table.size()); }

}  // namespace

void HITU_STT() {
  g_table.clear();
  g_table.reserve(size_t(kHituMax));
  g_allocated = true;
  g_over = false;
}

// Empties the table and clears both flags but keeps it open for adding.
void HITU_INIT() {
  g_table.clear();
  g_over = false;
  g_cut = false;
}

void HITU_END() {
  g_table.clear();
  g_table.shrink_to_fit();
  g_allocated = false;
  g_over = false;
}

int16_t HITU_MAX() { return int16_t(g_table.size()); }

bool HITU_ADD(int32_t number, double x, double y) {
  if (!g_allocated || int32_t(g_table.size()) >= kHituMax) {
    g_over = true;
    return false;
  }
  g_table.push_back({number, x, y});
  return true;
}

bool HITU_OVER() { return g_over; }

void HITU_MARK_CUT() { g_cut = true; }
bool HITU_CUT() { return g_cut; }

// A number out of range reads as 0, for the coordinates as well.
int32_t HITU_ENO(int32_t i) { return valid(i) ? g_table[size_t(i - 1)].number : 0; }
double HITU_X(int32_t i) { return valid(i) ? g_table[size_t(i - 1)].x : 0.0; }
double HITU_Y(int32_t i) { return valid(i) ? g_table[size_t(i - 1)].y : 0.0; }

// Record 1 stays the starting point: 1 2 3 4 becomes 1 4 3 2.
void HITU_HANTAI_MAWARI() {
  const size_t n = g_table.size();
  if (n < 3) return;
  // Records 2 .. n (elements 1 .. n-1) in reverse order: (n-1)/2 swaps.
  for (size_t a = 1, b = n - 1; a < b; ++a, --b) std::swap(g_table[a], g_table[b]);
}

bool HITU_KAKU_ALL_MEN(int32_t digits, double* area2, double* area, double* cx, double* cy) {
  const int32_t n = int32_t(g_table.size());
  double xp = 0, yp = 0;
  if (n > 0) {
    // Starting from the last point makes the first step the closing edge.
    xp = KS_ROUND(g_table.back().x, digits);
    yp = KS_ROUND(g_table.back().y, digits);
  }
  // The steps in x add up to zero round a closed boundary, so subtracting a constant leaves the
  // area alone and keeps the products small.
  const double ref = 2 * yp;
  double sum = 0;
  // The box is right only for coordinates within these limits. An empty table gives centre 0, 0.
  double min_x = 999999.0, max_x = -999999.0, min_y = 999999.0, max_y = -999999.0;
  for (const HituRecord& r : g_table) {
    const double x = KS_ROUND(r.x, digits), y = KS_ROUND(r.y, digits);
    if (x < min_x) min_x = x;
    if (x > max_x) max_x = x;
    if (y < min_y) min_y = y;
    if (y > max_y) max_y = y;
    const double dx = KS_ROUND(x - xp, digits);
    const double t = KS_ROUND(y + yp - ref, digits);
    sum = KS_ROUND(sum + dx * t, 2 * digits);
    xp = x;
    yp = y;
  }
  *area2 = std::fabs(sum);
  double half = sum / 2;
  bool clockwise = false;
  // With x up and y to the right, a clockwise boundary sums negative: (0,0), (1,0), (1,1), (0,1)
  // gives -2, hence area 1 and true.
  if (half < 0) {
    half = -half;
    clockwise = true;
  }
  *area = KS_ROUND(half, 2 * digits + 1);
  *cx = (min_x + max_x) / 2;
  *cy = (min_y + max_y) / 2;
  return clockwise;
}

}  // namespace coordarea::gen_b
