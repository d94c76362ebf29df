/*
 * Converts between dots at a zoom and paper units of 0.1 mm or 0.1 pt, snaps points to grids, axes
 * and table boundaries, and handles angles and rotated coordinates. Dot conversions go through
 * to_dots and to_tenth_mm, so every caller gets the same rounding. The functions keep no state,
 * and null output pointers are skipped. Converting to dots and back can change a value, because
 * both ways round to whole numbers.
 */
#include "y4shtgfx/units.h"

#include <cmath>
#include <cstdlib>

namespace {

// The reference device's screen resolution, fixed when the library loads.
const int32_t kDpi = 96;

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int32_t round_even(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A length of 254 (one inch) at zoom 1 gives 96 dots. The unsigned product wraps instead of being
// undefined on overflow, which starts at magnitudes above about 22.3 million.
int32_t to_dots(double zoom, int32_t v) {
  // The product is formed in 32-bit integers first, as the callers expect.
  int32_t scaled = static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(kDpi));
  return round_even(static_cast<double>(scaled) * zoom / 25.4 * 0.1);
}

int32_t to_tenth_mm(double zoom, int32_t v) {
  return round_even(static_cast<double>(v) / zoom / kDpi * 25.4 * 10);
}

// The pitch must not be 0. With origin 0 and pitch 10, 16 goes to 20, while 15, exactly halfway,
// stays at 10.
int32_t snap_axis(int32_t v, int32_t origin, int32_t pitch) {
  int32_t d = v - origin;
  int32_t q = d / pitch, r = d % pitch, h = pitch / 2;
  return r > h ? origin + pitch * (q + 1) : origin + pitch * q;
}

// Walks the running sum of sizes to the cell holding v and picks the nearer edge, the lower one on
// a tie. For a cell from 100 to 150, 125 gives 100 and 126 gives 150. A v before the first cell
// gives 0.
int32_t chart_axis(int32_t v, const uint16_t* sizes, int32_t n) {
  int32_t s = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t w = sizes[i];
    if (s + w > v) return s + w / 2 < v ? s + w : s;
    s += w;
  }
  return s;  // beyond the last boundary: the edge
}

const long double kPi = 3.14159265358979323846264338327950288L;

}  // namespace

extern "C" {

int32_t SHTGFX_ScreenDpi() { return kDpi; }

void pzTomz(double zoom, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y) {
  if (out_x) *out_x = to_dots(zoom, x);
  if (out_y) *out_y = to_dots(zoom, y);
}

void mzTopz(double zoom, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y) {
  if (out_x) *out_x = to_tenth_mm(zoom, x);
  if (out_y) *out_y = to_tenth_mm(zoom, y);
}

int32_t mmToDot(double zoom, int32_t v, int32_t* out) {
  int32_t r = to_dots(zoom, v);
  if (out) *out = r;
  return r;
}

int32_t DotTomm(double zoom, int32_t v, int32_t* out) {
  int32_t r = to_tenth_mm(zoom, v);
  if (out) *out = r;
  return r;
}

// Takes tenths of a point: 105 (10.5 pt) at zoom 1 is 14 dots.
int32_t ptToDot(double zoom, uint16_t v) { return round_even(v * 0.1 * kDpi * zoom / 72); }

int32_t DotTopt(double zoom, int32_t v) {
  return round_even(static_cast<double>(v) / zoom / kDpi * 72 * 10);
}

// Input and result are both in tenths, so 254 gives 720. The result is held in 16 bits, which is
// enough for inputs up to 23119.
uint16_t mmTopt(uint16_t v, uint16_t* out) {
  uint16_t r = static_cast<uint16_t>(round_even(v / 25.4 / (1.0 / 72)));
  if (out) *out = r;
  return r;
}

uint16_t ptTomm(uint16_t v, uint16_t* out) {
  uint16_t r = static_cast<uint16_t>(round_even(v * (1.0 / 72) * 25.4));
  if (out) *out = r;
  return r;
}

// Tenths of a millimetre to tenths of an inch: 254 gives 10, and anything up to 12 rounds to 0.
uint16_t mmToinc(uint16_t v, uint16_t* out) {
  uint16_t r = static_cast<uint16_t>(round_even(v / 25.4));
  if (out) *out = r;
  return r;
}

uint16_t incTomm(uint16_t v, uint16_t* out) {
  uint16_t r = static_cast<uint16_t>(round_even(v * 25.4));
  if (out) *out = r;
  return r;
}

void GridCoordPz(int32_t pitch, int32_t origin_x, int32_t origin_y, int32_t* x, int32_t* y) {
  if (pitch == 0 || !x || !y) return;
  *x = snap_axis(*x, origin_x, pitch);
  *y = snap_axis(*y, origin_y, pitch);
}

// Snapping is done in paper units, so the grid points stay at the same places on the paper at any
// zoom. The result is then rounded to the nearest dot.
void GridCoord(double zoom, int32_t pitch, int32_t origin_x, int32_t origin_y, int32_t* x,
               int32_t* y) {
  if (!x || !y) return;
  int32_t px, py;
  mzTopz(zoom, *x, *y, &px, &py);
  GridCoordPz(pitch, origin_x, origin_y, &px, &py);
  pzTomz(zoom, px, py, x, y);
}

// Forces the point level with or straight above or below (x0, y0), keeping the axis with the
// larger distance. Equal distances give a vertical line.
void VHCoord(int32_t x0, int32_t y0, int32_t* point) {
  if (!point) return;
  int64_t dx = std::llabs(int64_t(point[0]) - x0), dy = std::llabs(int64_t(point[1]) - y0);
  if (dx > dy) point[1] = y0;
  else point[0] = x0;
}

// The row heights come before the column widths in the parameters, although x uses the widths. An
// axis without sizes keeps its value.
void ChartCoord(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t rows,
                const uint16_t* widths, int32_t columns, int32_t* x, int32_t* y) {
  if (!x || !y) return;
  if (widths && columns > 0) *x = origin_x + chart_axis(*x - origin_x, widths, columns);
  if (heights && rows > 0) *y = origin_y + chart_axis(*y - origin_y, heights, rows);
}

// Extends atan, which covers only half a turn, to the full circle from 0 to 2 pi. For (-1, -1) it
// yields pi/4, and adding pi gives 5 pi/4. A dx of 0 is handled first to avoid the division; (0,
// 0) falls to 3 pi/2.
long double SHTGFX_atan(long double dx, long double dy) {
  if (dx == 0) return dy > 0 ? kPi / 2 : kPi * 3 / 2;
  long double r = std::atan(dy / dx);
  if (dx < 0) return r + kPi;
  if (dy < 0) return r + 2 * kPi;
  return r;
}

long double angleset(long double x1, long double y1, long double x2, long double y2) {
  const long double tol = 0.00001L;
  // Nearly vertical and nearly horizontal lines snap to exact quarter turns. Two equal points pass
  // this first test and give pi/2.
  if (std::fabs(x2 - x1) <= tol) return y2 >= y1 ? kPi / 2 : kPi * 3 / 2;
  if (std::fabs(y1 - y2) <= tol) return x2 >= x1 ? 0 : kPi;
  return SHTGFX_atan(x2 - x1, y2 - y1);
}

// Rotates first, then adds the origin; get_mat_ls_xy undoes it by subtracting the origin and
// rotating back. At a quarter turn (1, 0) lands at the origin plus (0, 1).
void get_mat_sl_xy(long double angle, long double origin_x, long double origin_y, long double,
                   long double, long double x, long double y, long double* out_x,
                   long double* out_y) {
  long double c = std::cos(angle), s = std::sin(angle);
  if (out_x) *out_x = origin_x + (x * c - y * s);
  if (out_y) *out_y = origin_y + (x * s + y * c);
}

void get_mat_ls_xy(long double angle, long double origin_x, long double origin_y, long double,
                   long double, long double x, long double y, long double* out_x,
                   long double* out_y) {
  long double c = std::cos(angle), s = std::sin(angle);
  if (out_x) *out_x = c * (x - origin_x) + s * (y - origin_y);
  if (out_y) *out_y = -s * (x - origin_x) + c * (y - origin_y);
}

}  // extern "C"
