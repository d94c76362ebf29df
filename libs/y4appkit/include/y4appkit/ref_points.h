// Observations at reference points: the horizontal angles and distance
// records of an instrument / back-sight / sighted triple in the angle table
// "角度ＤＢ" and the distance table "距離ＤＢ" of the sheet data folder,
// looked up through the eccentric-point mapping (a station named
// "<base>++1" to "<base>++4" stands for the point named "<base>"), and the
// walk of the angle table record by record.
//
// Names are entity names, length-prefixed texts of up to 40 characters
// (41-byte buffers). Angles are radians here and packed DDD.MMSS (whole
// seconds) in the tables. A distance record is 8 reals in this order: slope
// distance, vertical angle, instrument height, target height, provisional
// elevation, spherical distance, scale factor, corrected distance.
//
// Results: 0 done; 1 not found (reads) or the table library's status of
// a write that was refused; RKIJUN_ALL_SERCH and RKIJUN_HEI_SERCH answer 1
// for an angle without distance and 2 for a missing angle. A record that
// is present but cannot be read counts as not found.
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

extern "C" {

// ---------------------------------------------------- reference-point access

// Builds the eccentric-point table from the angle table, then opens both
// tables for the routines below (made when missing).
void STT_KIJUN_RDB(void);
void END_KIJUN_RDB(void);

void RKIJUN_ANG_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* corrected,
                      bool* stored, int32_t* result);
void RKIJUN_ANG_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double corrected,
                      int32_t* result);
// mode 2: the vertical angle is a zenith angle.
void RKIJUN_LNG_SERCH(const uint8_t* instrument, const uint8_t* sighted, uint8_t mode,
                      double* record8, int32_t* result);
void RKIJUN_LNG_WRITE(const uint8_t* instrument, const uint8_t* sighted, uint8_t mode,
                      const double* record8, int32_t* result);
void RKIJUN_KYO_SERCH(const uint8_t* instrument, const uint8_t* sighted, double* record8,
                      int32_t* result);
void RKIJUN_KYO_WRITE(const uint8_t* instrument, const uint8_t* sighted,
                      const double* record8, int32_t* result);
void RKIJUN_ALL_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* corrected,
                      double* record8, int32_t* result);
void RKIJUN_ALL_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double corrected,
                      const double* record8, int32_t* result);
void RKIJUN_HEI_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* plane,
                      int32_t* result);
void RKIJUN_HEI_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double plane,
                      int32_t* result);
// Copies the two open table blocks to the caller.
void RETURN_CTL_BLK(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle);

// ------------------------------------------------------ walk of the angle table

// Opens both tables on blocks of the walk's own and starts before the
// first record in key order.
void STT_SRC_KAKUDO(void);
// The next record with an instrument and a back-sight point: its three
// points as entity names (empty for a number without entity). False at
// the end, on a record that cannot be read, and always while a file
// "HENSIN.NAI" is in the current folder.
bool SERCH_KAKUDO(uint8_t* instrument, uint8_t* backsight, uint8_t* sighted);
void END_SRC_KAKUDO(void);
}
