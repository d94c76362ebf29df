// Observation tables of the survey programs in the sheet data folder: the
// angle table "角度ＤＢ.DBF" and the distance table "距離ＤＢ.DBF" with their
// index files, the addition and area tables, and the traverse (field-book)
// observation layer over the first two. (The accuracy table's routines are
// the library's own, src/obs_internal.h.)
//
// Table blocks are the callers' 1024-byte RDB_TABLE_BLOCKs (y4rdbhea).
// Point names are entity names, length-prefixed texts of up to 40
// characters: character 1 blank, characters 2-6 the point number right-
// aligned. Keys and number fields come from characters 2-6; an empty name
// stands for point 0. Angles in the tables are packed degrees DDD.MMSS
// with four decimals; the traverse layer and the R* wrappers take radians.
//
// A store whose record vanished between its seek and its read is refused:
// nothing is written (the routines that answer a result give it as not 0).
// A table file that exists but cannot be read is never replaced by a new
// one; its block then holds no table and every find reports "not found".
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

// Three entity names (instrument, back-sight, sighted), each a
// length-prefixed text of up to 40 characters.
struct QOR_PACKED HK_NAMES {
  uint8_t instrument[41];
  uint8_t backsight[41];
  uint8_t sighted[41];
};
QOR_RECORD(HK_NAMES, 123);

extern "C" {

// ------------------------------------------------ angle and distance tables

void RDB_HORI_KYORI_OPEN(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle);
void RDB_HORI_KYORI_CLOSE(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle);
void RDB_KYORI_OPEN(RDB_TABLE_BLOCK* dist);
void RDB_KYORI_CLOSE(RDB_TABLE_BLOCK* dist);
void RDB_HORIZON_GEN(void);
void RDB_KYORI_GEN(void);
void RDB_HORI_PUT(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                  const uint8_t* sighted, double packed);
void RDB_HORI_GET(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                  const uint8_t* sighted, double* packed, int32_t* not_found);
void RDB_KYORI_PUT(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                   double vertical, double slope, double instrument_height, double target_height,
                   double provisional_elevation, double spherical, double scale);
void RDB_KYORI_GET(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                   double* vertical, double* slope, double* reserved, double* instrument_height,
                   double* target_height, double* provisional_elevation, double* spherical,
                   double* plane, double* scale, int32_t* not_found);
void RDB_KYORI_GET_2P(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                      double* vertical, double* slope, double* reserved,
                      double* instrument_height, double* target_height,
                      double* provisional_elevation, double* spherical, double* plane,
                      double* scale, int32_t* not_found);
// result: 0 angle and distance, 1 angle only, 2 distance only, 9 neither.
void RDB_HORI_KYORI_GET(HK_NAMES names, RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle,
                        double* horizontal_angle, double* horizontal_distance, int32_t* result);
// The value of the digits among characters from..to (1-based, within the
// 256-byte string buffer); other characters are passed over.
void RDB_SETREAL(const uint8_t* text, int32_t from, int32_t to, double* value);
// The bare name in the sheet data folder (81-byte result, up to 80).
void GET_FULLNAME(const uint8_t* name, uint8_t* full80);

// ------------------------------------------------ addition, area

void RDB_ADDITION_GEN(void);
void RDB_ADDITION_OPEN(RDB_TABLE_BLOCK* block);
void RDB_ADDIRION_CLOSE(RDB_TABLE_BLOCK* block);
void RDB_ADDITION_GET(RDB_TABLE_BLOCK* block, const uint8_t* point, double* added, double* offset,
                      double* ground, double* plan, int32_t* result);
void RDB_ADDITION_PUT(RDB_TABLE_BLOCK* block, const uint8_t* point, double added, double offset,
                      double ground, double plan);
void RDB_MENSEKI_GEN(void);
void RDB_MENSEKI_OPEN(RDB_TABLE_BLOCK* block);
void RDB_MENSEKI_CLOSE(RDB_TABLE_BLOCK* block);
void RDB_MENSEKI_GET(RDB_TABLE_BLOCK* block, const uint8_t* parcel, double* coordinate_area,
                     int32_t* coordinate_status, double* triangle_area,
                     int32_t* triangle_status, int32_t* result);
void RDB_MENSEKI_PUT(RDB_TABLE_BLOCK* block, const uint8_t* parcel, double coordinate_area,
                     int32_t coordinate_status, double triangle_area, int32_t triangle_status);

// ------------------------------------------------ traverse observations

void STT_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle);
void END_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle);
// result 0 when stored; not 0 when a table refused the store.
void ADD_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted, double horizontal,
                  double vertical, double slope, int32_t kind, int32_t* result);
void REP_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted, double* horizontal,
                  double* vertical, double* slope, double* horizontal_distance, int32_t kind,
                  int32_t* result);
void DEL_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted);
void R_YACHO_GET(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted, int32_t kind,
                 double* horizontal, double* vertical, double* slope,
                 double* horizontal_distance, int32_t* result);
void R_YACHO_PUT(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted, int32_t kind,
                 double horizontal, double vertical, double slope, double reserved);
void R_YACHO_DEL(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted);
void CHG_VERT(int32_t kind, double* vertical);
void RKAKUDO_OPEN(RDB_TABLE_BLOCK* angle, int32_t* status);
void RKAKUDO2_OPEN(RDB_TABLE_BLOCK* angle, int32_t reserved, int32_t* status);
void RKAKUDO_CLOSE(RDB_TABLE_BLOCK* angle);
void RKAKUDO_GET(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double* value, int32_t* not_found);
void RKAKUDO2_GET(RDB_TABLE_BLOCK* angle, bool* first, const uint8_t* instrument,
                  uint8_t* backsight, uint8_t* sighted, double* value, int32_t* result);
void RKAKUDO_PUT(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double value);
void RKYORI_OPEN(RDB_TABLE_BLOCK* dist, int32_t reserved);
void RKYORI_CLOSE(RDB_TABLE_BLOCK* dist);
void RKYORI_GET(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                double* vertical, double* instrument_height, double* target_height,
                double* plane, double* spherical, double* scale, int32_t* not_found);
void RKYORI_PUT(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                double vertical, double instrument_height, double target_height,
                double reserved, double spherical, double scale);
void KIND_SET(int32_t direction, uint8_t* code, int32_t* number);
}
