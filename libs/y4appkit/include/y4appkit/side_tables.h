// Side-length and triangle tables of the sheet data folder (modules LRDB_SRV
// and SRDB_SRV) and the rounded side-length and triangle calculations over
// them (modules KSN2CALC and CAL_SAN).
//
// "辺長ＤＢ.DBF" keeps, per pair of points, the side length and the direction
// from the first to the second point as DDD.MMSS (-400: none); its index
// "辺長ＤＢ.IDX" is on "Ａ点ＩＰ,Ｂ点ＩＰ". "三斜ＤＢ.DBF" keeps, per parcel,
// numbered triangles with height, base and the two base points; its index
// "三斜ＤＢ.IDX" is on "地番ＮＯ,三角形ＮＯ". Index files live in the sheet data
// folder. Point, parcel and triangle numbers have at most 6 characters
// (-99999 to 999999): other numbers are refused, as no key of the index
// could hold them.
//
// Directions are radians; lengths, bases and heights reals; names are
// 40-character entity names (ENAME). Texts are length-prefixed (31 bytes
// for the number texts, 13 for a key).
#pragma once

#include <cstdint>

extern "C" {

// ------------------------------------------------------- side-length table

// Opens the table (made when there is no table file) with its index. The
// result is 0, or the table library's status when the table could not be
// opened: a file that is not a readable table is left as it is.
int32_t STT_LRDB(void);
void END_LRDB(void);
void MAKE_LRDB_BASE(void);
bool SEK_LRDB(int32_t a, int32_t b, bool* same_direction);
void PUT_LRDB(int32_t a, int32_t b, double length, double direction);
bool GET_LRDB(int32_t a, int32_t b, double* length, double* direction);
void DEL_LRDB(int32_t a, int32_t b);

// ---------------------------------------------------------- triangle table

int32_t STT_SRDB(void);
void END_SRDB(void);
void MAKE_SRDB_BASE(void);
bool SEK_SRDB(int32_t parcel, int32_t triangle);
void PUT_SRDB(const uint8_t* parcel_name, int32_t triangle, double base, double height, int32_t pa,
              int32_t pb);
void PUT2SRDB(const uint8_t* parcel_name, int32_t triangle, double base, double height,
              int32_t pa, int32_t pb);
bool GET2SRDB(int32_t parcel, int32_t triangle, double* base, double* height);
bool GET_SRDB(const uint8_t* parcel_name, int32_t triangle, double* base, double* height);
void DEL_SRDB(const uint8_t* parcel_name, int32_t triangle);
void CHG_SRDB(const uint8_t* parcel_name, int32_t t1, int32_t t2);

// The 12-character key of two numbers, each right-aligned in 6; empty when
// a number does not fit.
void MAKE_RDB_KEYNM(int32_t first, int32_t second, uint8_t* key13);

// ------------------------------------------------ rounded calculations

// Keeps the page-3 rounding conditions in force and opens both tables.
void STT_KSN_CALC2(void);
void END_KSN_CALC2(void);
void GET_COD_FOR_MAR(int32_t point, double* xy);
void CALC_LA_RORC(int32_t a, int32_t b, double* length, double* direction);
void READ_LA_RORC(int32_t a, int32_t b, double* stored_length, double* stored_direction,
                  double* length, double* direction);
void WRITE_LA_RORC(int32_t a, int32_t b, double length, double direction);
void CHG_STR_FM_LNG(double value, int32_t digits, uint8_t method, uint8_t* text31);
void CHG_STR_FOR_LA(double length, double direction, uint8_t* length31, uint8_t* direction31);
void CALC_SAN_RORC(int32_t p1, int32_t p2, int32_t p3, double* base, double* height);
void READ_SAN_RORC(const uint8_t* parcel_name, int32_t triangle, int32_t p1, int32_t p2,
                   int32_t p3, double* stored_base, double* stored_height, double* base,
                   double* height);
void READ2SAN_RORC(int32_t parcel, int32_t triangle, int32_t p1, int32_t p2, int32_t p3,
                   double* stored_base, double* stored_height, double* base, double* height);
void READ3SAN_RORC(int32_t parcel, int32_t triangle, int32_t p1, int32_t p2, int32_t p3,
                   double* stored_base, double* stored_height, double* base, double* height);
void WRITE_SAN_RORC(const uint8_t* parcel_name, int32_t triangle, double base, double height,
                    int32_t pa, int32_t pb);
void CHG_STR_FOR_SAN(double base, double height, uint8_t* base31, uint8_t* height31);

}  // extern "C"

namespace appkit {

// Internal to the library (exported for the tests).
void GET_COD_FOR_MAR_FIX(int32_t point, double* xy);
void CALC_SAN_RORC_FIX(int32_t p1, int32_t p2, int32_t p3, double* base, double* height);

struct Rounding {
  int32_t digits;
  uint8_t method;
};
struct TriangleRounding {
  Rounding sides, height, double_area, area;
};
struct TriangleSides {
  double l12, l23, l31;
};
void HENCYO_KEISAN(const double* xy1, const double* xy2, const double* xy3,
                   const TriangleRounding& r, TriangleSides* sides, double* height,
                   double* base);
void HENCYO_KEISAN_FIX(const double* side_xy1, const double* side_xy2, const double* side_xy3,
                       const double* area_xy1, const double* area_xy2, const double* area_xy3,
                       const TriangleRounding& r, TriangleSides* sides, double* height,
                       double* base);

}  // namespace appkit
