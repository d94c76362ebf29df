// The reference-point table 点ＤＢ２ of the check calculations (module
// RDB_TEN2): one record per point number with provisional coordinates X, Y,
// Z, their standard deviations and the numbers of the horizontal and the
// height route that last set them. A point owned by a route is not taken
// over by a route of a higher number.
//
// "点ＤＢ２.DBF" and its index "点ＤＢ２.IDX" (key 点ＮＯ) live in the work
// folder. Fields: 点ＮＯ N5, 仮Ｘ値 仮Ｙ値 仮Ｚ値 R12.4, 標準偏差Ｘ Ｙ Ｚ
// R7.4, 水平路ＮＯ 高低路ＮＯ N5 (99999 in a new record).
//
// Names are entity names, length-prefixed texts of up to 40 characters;
// the key is their characters 2 to 6 (the point number). The module keeps
// one open table for the process between STT_RKIJUN_TEN and END_RKIJUN_TEN.
#pragma once

#include <cstdint>

namespace survchk {

// The six values of a point: X, Y, Z and their standard deviations.
struct Ten2Values {
  double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0;
};

// What the check programs say when the table cannot take their points.
inline constexpr const char* kTen2NotWritten = "点ＤＢ２テーブルが書き込めません。";

// Opens the table (made when missing) and its index: 0, or the status of
// the open, make or index call that failed (the table is then not open,
// and a file that is no table is left as it is).
int32_t STT_RKIJUN_TEN();
void END_RKIJUN_TEN();
// Makes an empty "点ＤＢ２.DBF" in the work folder: the make's status.
int32_t RDB_TEN_GEN();

// The values and the route number (field 8 horizontal, field 9 height) of
// a point; status 0 when found, otherwise the seek's status with zeros.
void RKIJUN_TEN_SERCH_SUIHEI(const uint8_t* name, Ten2Values* values, int32_t* route,
                             int32_t* status);
void RKIJUN_TEN_SERCH_KOUTEI(const uint8_t* name, Ten2Values* values, int32_t* route,
                             int32_t* status);

// Writes a point. Mode 1: the route takes the point, unless the stored
// route number is lower (then nothing changes); any other mode writes the
// values without taking the point. Answers 0, or the status of the call
// the table refused (a value that does not fit its field, a file that
// cannot be written, no open table): the stored point is then as it was.
int32_t RKIJUN_TEN_WRITE_SUIHEI(const uint8_t* name, const Ten2Values& values, int32_t mode,
                                int32_t route);
int32_t RKIJUN_TEN_WRITE_KOUTEI(const uint8_t* name, const Ten2Values& values, int32_t mode,
                                int32_t route);

// True when the point is not in the table or the route is not higher than
// the stored route number.
bool RKIJUN_TEN_CHECK_SUIHEI(const uint8_t* name, int32_t route);
bool RKIJUN_TEN_CHECK_KOUTEI(const uint8_t* name, int32_t route);

}  // namespace survchk
