// Module KSN2CALC: side lengths, directions and triangles computed from the
// points' coordinates under the page-3 rounding conditions, beside the
// values kept in the side-length and triangle tables.
#include <cstdint>

#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/figures.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"

using appkit::Rounding;

namespace {

// The conditions kept at STT_KSN_CALC2.
struct Conditions {
  // Passed to MAR_RTNA, which rounds only when it is 1; the starting 0 leaves coordinates
  // unrounded.
  uint8_t coord_use = 0;
  // These values hold until STT_KSN_CALC2 replaces them.
  Rounding coord{0, 1}, side{0, 1}, direction{0, 1}, height{0, 1}, area{0, 2},
      double_area{0, 2}, side2{0, 1};
} g_cond;

// When use is given, the switch takes the first byte and the digits and method move up by one;
// asking without it for such a condition would read the switch as digits.
Rounding recall(int16_t selector, uint8_t* use = nullptr) {
  RCL_JKN_REC rec{};
  rec.selector = selector;
  RCL_JKN(&rec);
  if (use) {
    *use = rec.cond[0];
    return Rounding{int8_t(rec.cond[1]), rec.cond[2]};
  }
  return Rounding{int8_t(rec.cond[0]), rec.cond[1]};
}

double rounded(double v, const Rounding& r) {
  MAR_RTN(r.digits, r.method, &v);
  return v;
}

// The point's coordinates from the figure database; a point it does not
// hold reads as (0, 0).
void coordinates(int32_t point, double* xy) {
  uint8_t edb[1536] = {};
  GET_EBD(edb);
  COD_REC rec{};
  // Passed by address and read back: 0 after the call means the point was not found, so the
  // caller's number is kept out of it.
  int32_t n = point;
  RD_FDB_PNT(edb, &n, &rec);
  if (n == 0) rec.x = rec.y = 0;
  xy[0] = rec.x;
  xy[1] = rec.y;
}

// Only the side rounding differs between callers: side for CALC_SAN_RORC, side2 for
// CALC_SAN_RORC_FIX. The list is positional and its items share one type, so a swapped pair would
// still compile.
appkit::TriangleRounding triangle_rounding(const Rounding& sides) {
  return {sides, g_cond.height, g_cond.double_area, g_cond.area};
}

void text_of(double value, const Rounding& r, uint8_t* text) {
  CHG_STR_FM_LNG(value, r.digits, r.method, text);
}

}  // namespace

namespace appkit {

// Rounds whatever coord_use says: with 3 digits and method 1, 12.3456 becomes 12.346, where
// GET_COD_FOR_MAR leaves it alone under a switch of 2.
void GET_COD_FOR_MAR_FIX(int32_t point, double* xy) {
  coordinates(point, xy);
  xy[0] = rounded(xy[0], g_cond.coord);
  xy[1] = rounded(xy[1], g_cond.coord);
}

// Side lengths come from the s points, which follow the rounding switch, and the area from the a
// points, which are rounded regardless.
void CALC_SAN_RORC_FIX(int32_t p1, int32_t p2, int32_t p3, double* base, double* height) {
  double s1[2], s2[2], s3[2], a1[2], a2[2], a3[2];
  GET_COD_FOR_MAR(p1, s1);
  GET_COD_FOR_MAR(p2, s2);
  GET_COD_FOR_MAR(p3, s3);
  GET_COD_FOR_MAR_FIX(p1, a1);
  GET_COD_FOR_MAR_FIX(p2, a2);
  GET_COD_FOR_MAR_FIX(p3, a3);
  TriangleSides sides{};
  // The height pointer goes before the base here, the reverse of this function's own parameters;
  // both are double pointers, so a mix-up would compile.
  HENCYO_KEISAN_FIX(s1, s2, s3, a1, a2, a3, triangle_rounding(g_cond.side2), &sides, height, base);
  *height = rounded(*height, g_cond.height);
  *base = rounded(*base, g_cond.side2);
}

}  // namespace appkit

extern "C" {

// Call before the calculations: they read the copies in g_cond, so a later change of the
// conditions has no effect until this runs again. The recalls belong between JKN_LNK and
// JKN_UNLNK.
void STT_KSN_CALC2(void) {
  JKN_LNK();
  FASTMTRX();
  g_cond.coord = recall(1, &g_cond.coord_use);
  g_cond.side = recall(2);
  g_cond.direction = recall(3);
  g_cond.height = recall(4);
  g_cond.area = recall(5);
  g_cond.side2 = recall(7);
  g_cond.double_area = recall(6);
  JKN_UNLNK();
  STT_LRDB();
  STT_SRDB();
}

// g_cond is not cleared, so the text routines still format by the last conditions read.
void END_KSN_CALC2(void) {
  END_LRDB();
  END_SRDB();
}

void GET_COD_FOR_MAR(int32_t point, double* xy) {
  coordinates(point, xy);
  MAR_RTNA(g_cond.coord.digits, g_cond.coord.method, &xy[0], g_cond.coord_use);
  MAR_RTNA(g_cond.coord.digits, g_cond.coord.method, &xy[1], g_cond.coord_use);
}

void CALC_LA_RORC(int32_t a, int32_t b, double* length, double* direction) {
  double pa[2], pb[2];
  GET_COD_FOR_MAR(a, pa);
  GET_COD_FOR_MAR(b, pb);
  LARECSUB(&pa[0], &pa[1], &pb[0], &pb[1], length, direction);
  *length = rounded(*length, g_cond.side);
  // Normalised before rounding, since ANG_MAR does not bring the angle into range itself.
  RAD_NORM(direction);
  ANG_MAR(g_cond.direction.digits, g_cond.direction.method, direction);
}

// The computed pair is delivered in every case; it also stands in for the stored pair when no
// record is found.
void READ_LA_RORC(int32_t a, int32_t b, double* stored_length, double* stored_direction,
                  double* length, double* direction) {
  CALC_LA_RORC(a, b, length, direction);
  if (!GET_LRDB(a, b, stored_length, stored_direction)) {
    *stored_length = *length;
    *stored_direction = *direction;
    return;
  }
  // Values below -399 mean unset, and each is tested separately: a stored -400 is replaced, -399
  // is kept.
  if (*stored_length < -399) *stored_length = *length;
  if (*stored_direction < -399) *stored_direction = *direction;
}

void WRITE_LA_RORC(int32_t a, int32_t b, double length, double direction) {
  PUT_LRDB(a, b, length, direction);
}

// Both trims work in place on the length-prefixed text; one made only of blanks ends with length
// 0.
void CHG_STR_FM_LNG(double value, int32_t digits, uint8_t method, uint8_t* text31) {
  FMPR(value, 3, digits, method, text31);
  TRIM2(text31);
  LTRIM2(text31);
}

void CHG_STR_FOR_LA(double length, double direction, uint8_t* length31, uint8_t* direction31) {
  text_of(length, g_cond.side, length31);
  // The format arguments are fixed, so g_cond.direction affects the value from CALC_LA_RORC but
  // not this text.
  ANGPR(direction, 9, 0, 1, direction31);
  TRIM2(direction31);
  LTRIM2(direction31);
}

// The base is the longest side and the height is twice the area divided by it: (0,0), (3,0), (3,4)
// gives sides 3, 4, 5, area 6, base 5 and height 2.4 before rounding.
void CALC_SAN_RORC(int32_t p1, int32_t p2, int32_t p3, double* base, double* height) {
  double c1[2], c2[2], c3[2];
  GET_COD_FOR_MAR(p1, c1);
  GET_COD_FOR_MAR(p2, c2);
  GET_COD_FOR_MAR(p3, c3);
  appkit::TriangleSides sides{};
  appkit::HENCYO_KEISAN(c1, c2, c3, triangle_rounding(g_cond.side), &sides, height, base);
  *height = rounded(*height, g_cond.height);
  *base = rounded(*base, g_cond.side);
}

void READ_SAN_RORC(const uint8_t* parcel_name, int32_t triangle, int32_t p1, int32_t p2,
                   int32_t p3, double* stored_base, double* stored_height, double* base,
                   double* height) {
  CALC_SAN_RORC(p1, p2, p3, base, height);
  // Unlike READ_LA_RORC, the computed values are not copied into the stored ones here.
  GET_SRDB(parcel_name, triangle, stored_base, stored_height);
}

void READ2SAN_RORC(int32_t parcel, int32_t triangle, int32_t p1, int32_t p2, int32_t p3,
                   double* stored_base, double* stored_height, double* base, double* height) {
  CALC_SAN_RORC(p1, p2, p3, base, height);
  GET2SRDB(parcel, triangle, stored_base, stored_height);
}

// Differs from READ2SAN_RORC in the computed pair only: the area uses coordinates rounded
// regardless of the switch, and the base follows side2.
void READ3SAN_RORC(int32_t parcel, int32_t triangle, int32_t p1, int32_t p2, int32_t p3,
                   double* stored_base, double* stored_height, double* base, double* height) {
  appkit::CALC_SAN_RORC_FIX(p1, p2, p3, base, height);
  GET2SRDB(parcel, triangle, stored_base, stored_height);
}

void WRITE_SAN_RORC(const uint8_t* parcel_name, int32_t triangle, double base, double height,
                    int32_t pa, int32_t pb) {
  PUT_SRDB(parcel_name, triangle, base, height, pa, pb);
}

// The base is formatted under side, even one that READ3SAN_RORC rounded under side2.
void CHG_STR_FOR_SAN(double base, double height, uint8_t* base31, uint8_t* height31) {
  text_of(base, g_cond.side, base31);
  text_of(height, g_cond.height, height31);
}

}  // extern "C"
