// Module ZUKA_CHK: sheet sizes by scale and the grid-line tests.
#include "coordarea/zuka_chk.h"

#include <cmath>

#include "y4appkit/survey.h"

namespace coordarea {

int32_t ZUYO_X() { return 300000; }
int32_t ZUYO_Y() { return 175000; }
int32_t CX5000() { return 1250; }
int32_t CY5000() { return 1750; }
int32_t CX2500() { return 625; }
int32_t CY2500() { return 875; }
int32_t CX1000() { return 250; }
int32_t CY1000() { return 350; }
int32_t CX500() { return 125; }
int32_t CY500() { return 175; }
void CX250(double* size) { *size = 62.5; }
void CY250(double* size) { *size = 87.5; }

namespace {

// A size in tenths: times 10, rounded half up to 0 decimals, truncated.
int32_t tenths(double size) {
  double v = size * 10.0;
  MAR_RTN(0, 1, &v);
  return int32_t(v);
}

// The grid test along one axis: `whole` sizes in metres, else in tenths.
// A quotient that is no 32-bit integer (a coordinate far off any grid, or
// no number) is on no grid line; the coordinate is left as it was.
bool fits(double q) { return std::isfinite(q) && std::fabs(q) < 2147483647.0; }

bool on_grid(bool whole, int32_t size, int32_t offset, double* v) {
  double given = *v;
  if (whole) {
    const double qr = (*v + double(offset)) / double(size);
    if (!fits(qr * size)) return false;
    const int32_t q = int32_t(qr);
    int32_t line = q * size - offset;
    if (double(line) > *v) line -= size;
    *v = double(line);
  } else {
    double w = *v * 10.0;
    MAR_RTN(3, 1, &w);
    const int32_t off = offset * 10;
    const double qr = (w + double(off)) / double(size);
    if (!fits(qr * size)) return false;
    const int32_t q = int32_t(qr);
    int32_t line = q * size - off;
    if (double(line) > w) line -= size;
    given = w * 0.1;
    *v = double(line) * 0.1;
  }
  return std::fabs(*v - given) < 1e-5;
}

}  // namespace

bool SCL_TYPEX(int32_t scale, int32_t* size) {
  switch (scale) {
    case 5000: *size = CX5000(); return true;
    case 2500: *size = CX2500(); return true;
    case 1000: *size = CX1000(); return true;
    case 250: {
      double s = 0;
      CX250(&s);
      *size = tenths(s);
      return false;
    }
    default: *size = CX500(); return true;
  }
}

bool SCL_TYPEY(int32_t scale, int32_t* size) {
  switch (scale) {
    case 5000: *size = CY5000(); return true;
    case 2500: *size = CY2500(); return true;
    case 1000: *size = CY1000(); return true;
    case 250: {
      double s = 0;
      CY250(&s);
      *size = tenths(s);
      return false;
    }
    default: *size = CY500(); return true;
  }
}

bool ZUKAKU_ZHY_CHK_X(int32_t scale, double* x) {
  int32_t size = 0;
  const bool whole = SCL_TYPEX(scale, &size);
  return on_grid(whole, size, ZUYO_X(), x);
}

bool ZUKAKU_ZHY_CHK_Y(int32_t scale, double* y) {
  int32_t size = 0;
  const bool whole = SCL_TYPEY(scale, &size);
  return on_grid(whole, size, ZUYO_Y(), y);
}

}  // namespace coordarea
