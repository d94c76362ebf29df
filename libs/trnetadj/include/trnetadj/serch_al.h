// Observation search of the network programs: the eccentric-pair table
// built from the angle observations, and the angle and distance of a
// station looked up through it (a point observed from or to an eccentric
// position carries its main point's name followed by "++1" to "++4").
//
// Names are length-prefixed entity names of up to 40 characters (41-byte
// buffers).
#pragma once

#include <cstdint>

namespace trnet {

constexpr int32_t kMaxPairs = 100;

// Builds the pair table from the angle table and opens the reference
// observation tables. False when there were more than kMaxPairs pair
// records: the table keeps the first kMaxPairs and the caller stops the
// run with the limit message.
bool HENSIN_TBL_OPEN();
inline constexpr const char* kPairLimitMessage = "偏心点の数が制限を越えました｡";
void HENSIN_TBL_CLOSE();
int32_t hensin_count();

// The first entry whose main or eccentric name equals the name: its code,
// main and eccentric names; code 0 and the name itself otherwise.
void TAISYOU_CHK(const uint8_t* name, uint8_t* main_name, uint8_t* ecc_name, int32_t* code);
void HENSIN_DH_SET(const uint8_t* name, double* dh);

// The horizontal angle at the instrument point from back to fore (radians);
// 0.0 when none is stored.
void ANGLE_SERCH(const uint8_t* instrument, const uint8_t* back, const uint8_t* fore,
                 uint8_t* instrument_main, uint8_t* back_main, uint8_t* fore_main,
                 double* angle, int32_t* status);
// The horizontal distance from the instrument point to the sighted point,
// searched reversed when only the other direction is stored; 0.0 when none.
void LNG_SERCH_HEI(const uint8_t* instrument, const uint8_t* sighted, double* distance,
                   int32_t* status);
void XYZ_SET(const uint8_t* name, double* x, double* y, double* z, bool* found);

}  // namespace trnet
