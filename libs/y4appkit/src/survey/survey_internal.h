// Internal routines and constants of the survey arithmetic, shared by the
// modules of the library (and reachable from its unit tests).
#pragma once

#include <cmath>
#include <cstdint>

#include "y4appkit/records.h"

namespace y4appkit {

// The angle constants of the survey arithmetic. Each lies one unit in the
// last place above the double nearest to the true value; every conversion
// and normalisation uses them, not the nearest doubles.
constexpr double kPi = 0x1.921fb54442d19p+1;          // 3.1415926535897936
constexpr double kTwoPi = 0x1.921fb54442d19p+2;       // 6.283185307179587
constexpr double kHalfPi = 0x1.921fb54442d19p+0;      // 1.5707963267948968
constexpr double kThreeHalfPi = 0x1.2d97c7f3321d3p+2; // 4.712388980384691

// Tolerance factor of the rounding rules: the double just above 1e-14.
constexpr double kRoundTol = 0x1.6849b86a12b9cp-47;   // 1.0000000000000002e-14

// Dead zone of coincident points, tangency and degenerate lengths.
constexpr double kEps = 0.00001;

// Integer part of a double toward zero as a 64-bit integer. A value outside
// the 64-bit range (or not finite) gives 0 instead of undefined behaviour;
// callers keep their values well inside the range.
inline int64_t trunc64(double v) {
  if (!(std::fabs(v) < 9.0e18)) return 0;
  return static_cast<int64_t>(v);
}

// ---- rounding (module MAR_RTN and friends)
void CHOSEI_SET(double& x);
void CHOSEI_SET2(int32_t digits, double& x);
double SEC0DMS2(int32_t digits, uint8_t method, double seconds);
// MAR0ANG with a 64-bit packed integer (DDDMMSS of sums past 214,748
// degrees); MAR0ANG and ANGPR stand on it.
void mar0ang_wide(int32_t digits, uint8_t method, double* packed, int64_t* whole,
                  int32_t* decimals);

// ---- frame-mode stack (module CHG_MTRX)
uint8_t current_mode();
uint8_t current_level();

// Maps a local point back to the global frame with the inverse of `rec`.
void map_back(const MTRX_REC& rec, double& x, double& y);

// ---- direction of a vector in [0, 2pi), independent of the frame mode
// (module P_ATAN).
double ATAN(double a, double b);

// ---- element rule: side byte of CM2EN that puts an arc's centre where
// its signed radius and reversal switch say.
inline uint8_t element_side(double r, uint8_t sw) {
  return ((r > 0 && sw == 0) || (r < 0 && sw == 1)) ? 1 : 0;
}

// ---- picked lines and crossings (modules PICHOKO and CRS4CALC)

// One rounding condition of the calculation conditions.
struct RoundCond {
  uint8_t sw = 1;      // coordinates only: 1 rounding, 2 floating
  int8_t digits = 0;
  uint8_t method = 1;
};

// Distance and direction between two points under the rounding conditions
// (coordinates, angle, distance): the computation of CALC_LARECSUB once the
// conditions are read.
void calc_larecsub(const RoundCond& coord, const RoundCond& angle, const RoundCond& dist,
                   double x1, double y1, double x2, double y2, double& distance,
                   double& direction);

// Which end of a picked line is the near one: true when the start is
// strictly nearer the pick than the end (equal distances choose the end).
bool start_is_near(double sx, double sy, double ex, double ey, double px, double py);

// Half-turn test of an arc: the turn from the centre-to-start direction to
// the centre-to-end direction, reduced to (-pi, pi], is at least 0.
bool SML_ARCH(double cx, double cy, double sx, double sy, double ex, double ey);

// Radius and switch of an arc element: radius is the distance from the
// centre to the stored start; `centre_no` the signed centre point number.
void arch_radius_switch(double radius, int32_t centre_no, bool small_arc,
                        bool stored_start_is_element_start, bool stored_start_is_element_end,
                        double& r, uint8_t& sw);

// Whether a crossing lies in the pick circle (both in entity coordinates).
bool PNT_IN_PIC_CIRC(double x, double y, double px, double py, double radius);

// ---- clothoids (module QLN_CALC)
void CLOTHOID_CALC_TA(double tau, double a, double& x, double& y);
void CLOTHOID_CALC_L(double a, int32_t sign, double l, double& x, double& y, double& tau);
double INCLUDED_ANGLE(double x0, double y0, double x1, double y1, double x2, double y2);

// ---- parcel area (module ZAMEN)

// Conditions of the area calculation (page 3 of the calculation conditions).
struct AreaCond {
  int8_t coord_digits = 3;   // item 2
  uint8_t coord_method = 1;  // item 2
  int8_t tsubo_digits = 2;   // item 9 (truncated)
  int8_t area_digits = 2;    // item 10 (truncated)
  int8_t double_digits = 2;  // item 11 (truncated)
};

constexpr int32_t kMaxFaceVertices = 2000;

void INTG(double x, double& whole, double& fraction);

// Trailing half-width blanks of a length-prefixed text removed (TRIM2,
// RTRIM).
void trim_blanks_right(uint8_t* text);

// The area computation of a face from its boundary vertices in order.
// Returns 0 when computed, 1 for more vertices than the table holds (the
// outputs are then 0).
int32_t TOCHI_MENSEKI2(const AreaCond& cond, const double* xs, const double* ys, int32_t n,
                       double& area, double& double_area, double& tsubo, int32_t& count);

}  // namespace y4appkit
