// Survey arithmetic of Y4APPKIT: angles, degrees-minutes-seconds and
// rounding, coordinate frames and transform records, plane intersections,
// arc points, clothoid offset points and small text helpers.
//
// Angles are radians in doubles. A packed angle is one double DDDMMSS.s
// (10 deg 20 min 30.5 sec is 102030.5), signed like the angle. Rounding takes a
// digit count (N >= 0 keeps N decimals, -k rounds the seconds of a packed
// angle to multiples of k) and a method 1..6 (half up, truncate, up, half
// to even, digit stop at .95, two down three up). Number texts are
// length-prefixed strings of up to 30 characters (31-byte buffers).
// Geometry routines report through an error byte: 0 valid, 1 not.
#pragma once

#include <cstdint>

#include "y4appkit/records.h"

extern "C" {

// ------------------------------------------------ angles and rounding

double DMS0SEC(double packed);
double SEC0DMS(double seconds);
void DEG_DMS(double* angle);
void DMS_DEG(double* angle);
void RAD_DEG(double* angle);
void DEG_RAD(double* angle);
void MAR0REA(int32_t digits, uint8_t method, double* value, int32_t* whole, int32_t* decimals);
void MAR0ANG(int32_t digits, uint8_t method, double* packed, int32_t* whole, int32_t* decimals);
void MAR_RTN(int32_t digits, uint8_t method, double* value);
void MAR_RTNA(int32_t digits, uint8_t method, double* value, uint8_t sw);
void ANG_MAR(int32_t digits, uint8_t method, double* angle);
void DEG_DMS2(int32_t digits, uint8_t method, double* angle);
void FMPR(double value, int32_t width, int32_t digits, uint8_t method, uint8_t* text);
void ANGPR(double angle, int32_t width, int32_t digits, uint8_t method, uint8_t* text);
void FMSUB(double* value, int32_t* width, int32_t* digits, int32_t* decimals, uint8_t* text);
void RAD_NORM(double* angle);

// ------------------------------------------------ frames and transforms

void FASTMTRX(void);
void MTRX_INIT(void);
void PUSH_CRD(uint8_t mode);
void POP_CRD(void);
double ANG_ADD(double a, double b);
double SIN2(double angle);
double COS2(double angle);
double ATAN2(double dx, double dy);
void VECPOINT(double* x1, double* y1, double* x2, double* y2, double* length, double* dx,
              double* dy, uint8_t* same);
void CHG_MATRIX(uint8_t src_mode, uint8_t dst_mode, uint8_t direction, double ox, double oy,
                double angle, uint8_t scale_kind, double s1, double s2, MTRX_REC* rec);
void CHG_COORD(MTRX_REC* rec, double* x, double* y);
void CHG_VECTOR(MTRX_REC* rec, double* a, double* b);
double CHG_ANGLE(const MTRX_REC* rec, const double* angle);
void CHG_INVERSE(MTRX_REC* rec);
void CHG_MALT(const MTRX_REC* first, MTRX_REC* second);
void VECTOR_ADD(uint8_t kind, double x, double y, double dx, double dy, double* rx, double* ry);

// ------------------------------------------------ intersections, arcs, offsets

void LARECSUB(double* x1, double* y1, double* x2, double* y2, double* length, double* direction);
void LARECALL(double* x1, double* y1, double* x2, double* y2, double* r, double* length,
              double* start_dir, double* end_dir, uint8_t* error);
void CM2EN(double x1, double y1, double x2, double y2, double r1, double r2, uint8_t side,
           double* x, double* y, uint8_t* error);
void CIR_CENTER(double x1, double y1, double x2, double y2, double r, uint8_t side, double* x,
                double* y, uint8_t* error);
void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
             double y4, double* x, double* y, double* length1, double* length2, double* ratio1,
             double* ratio2, uint8_t* error);
void CRSA3TEN(double x1, double y1, double x2, double y2, double x3, double y3, double direction,
              double* x, double* y, uint8_t* error);
void CRSSUITEN(double x1, double y1, double x2, double y2, double x3, double y3, double* x,
               double* y, double* offset);
void CRS_SUB(double x1, double y1, double x2, double y2, double bx1, double by1, double bx2,
             double by2, double cx, double cy, double* r, int32_t unused, double* x, double* y,
             uint8_t* error);
void SET_PROC(double* x1, double* y1, double* x2, double* y2, double* x, double* y, double* r,
              double* cx, double* cy, double* length, double* ratio);
void CRS4CIR(double x1, double y1, double x2, double y2, double r1, uint8_t sw1, double x3,
             double y3, double x4, double y4, double r2, uint8_t sw2, double* x, double* y,
             double* length1, double* length2, double* ratio1, double* ratio2, uint8_t* error);
void LINE_MID(double x1, double y1, double x2, double y2, double r, uint8_t sw, double length,
              double offset, double* ax, double* ay, double* bx, double* by, uint8_t* error);
void LINE_MOV(double* x1, double* y1, double* x2, double* y2, double* r, uint8_t* sw,
              double* offset, double* sx, double* sy, double* ex, double* ey, uint8_t* error);

// ------------------------------------------------ coordinate switches, arc points, text

void SET_SORM(int32_t value);
void SET_EORZ(int32_t value);
uint8_t CUR_SORM(void);
uint8_t CUR_EORZ(void);
bool REAL_EQUEL(double a, double b);
double ANGLESET(const COD_REC* a, const COD_REC* b);
void GET_MAT_SL_XY(double angle, const COD_REC* origin, const COD_REC* unused, double x,
                   double y, COD_REC* out);
void GET_MAT_LS_XY(double angle, const COD_REC* origin, const COD_REC* unused, double x,
                   double y, COD_REC* out);
void CALC_ARCH_MZ(const COD_REC* p1, const COD_REC* p2, double r, uint8_t major, COD_REC* out);
void CALC_ARCH_CZ(const COD_REC* p1, const COD_REC* p2, double r, uint8_t major, COD_REC* out);
void TRIM2(uint8_t* text);
void LTRIM2(uint8_t* text);
int16_t BAILENGTH(const uint8_t* text);  // text of up to 80 bytes

// ------------------------------------------------ clothoids

void CLOTHOID_CALC(double a, double x1, double y1, double r1, double w1, double x2, double y2,
                   double r2, double w2, double* sx, double* sy, double* ex, double* ey);

// ------------------------------------------------ parcel area

// The area of the face entity (entity kind 204) of a name by the coordinate
// method, under page 3 of the calculation conditions; `edb` is the caller's
// 1536-byte entity-database block, the name a length-prefixed text of up to
// 40 characters. Result 0 when computed (count: the vertices and the first
// one again). Result 1 when the name names no face with a figure (the
// outputs are left alone), or when the face's record, its kind word (not
// 0) or one of its points does not allow it, or it has more than 2000
// vertices (the outputs are then 0).
void MENSEKI_RTN(void* edb, const uint8_t* name, double* area, double* double_area, double* tsubo,
                 int32_t* count, int32_t* result);

}  // extern "C"
