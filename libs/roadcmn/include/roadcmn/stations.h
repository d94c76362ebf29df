// Stations, added distances and break points of a road route.
//
// Added distance: metres along the centre line from the start. Station:
// a station number counted in station intervals L plus a plus distance,
// from the station origin O. Break points ("BRAKIPNT.DAT" in the system
// folder of the road system, MAKE_SYS_FNM of Y4GR_ZUS: one 81-byte record,
// byte 0 the count n (0..10), then ten pairs of int32 millimetres A, B)
// map the station-based distance B onto the added distance A.
//
// The two builds of the station conversions: namespace road::sok (the
// field-book input; L and O from survey condition kind 1) and road::st
// (the converter and earthwork programs; L and O from road drawing
// condition kind 1, the plus distance single precision).
#pragma once

#include <cstdint>
#include <span>

namespace road {

inline constexpr int kBreakFileSize = 81;
inline constexpr int kBreakTableSize = 161;  // n, then ten pairs of real64 A, B in metres
inline constexpr int kMaxBreakPoints = 10;

// Reads the file into the 161-byte table: status 0; 1 when the file is
// missing, shorter than its record, or counts more than ten break points
// (the table is then untouched).
void BRAKI_POINT_GET(uint8_t* table, int32_t& status);
// Loads the program's break-point table (BRAKI_POINT_GET); without a file
// the corrections stay the identity.
void BRAKI_POINT_KEISAN_START();
// Station-based distance to added distance, and back, by the loaded table:
// the highest-numbered break point that x reaches (within 0.001) shifts it.
void TUIKA_TO_BRAKI_MAIN(double x, double& result);
void BRAKI_TO_TUIKA_MAIN(double x, double& result);
void TUIKA_TO_BRAKI(double x, double& result);  // uncorrected: result = x
void BRAKI_TO_TUIKA(double x, double& result);
bool LFT_OOKII(double a, double b);      // a - b > 0.0009
bool LFT_IKORU_RIT(double a, double b);  // |a - b| < 0.001
// The station rounding setting of the longitudinal data (2 bytes at area 1
// offset 10038).
void GET_JDN_SOKMARUME(uint8_t* rounding);

namespace brakipnt {
// The table made from the file's bytes; false (table untouched) as for
// BRAKI_POINT_GET's status 1.
bool table_from(std::span<const uint8_t> file, uint8_t* table);
}  // namespace brakipnt

// The added-to-station conversions answer 0, or 1 when the station
// interval is 0 (or too small to divide by): the station is then 0 and the
// plus distance the distance from the origin.
namespace sok {
void S_TO_T(int32_t station, double plus, double& added);
int32_t T_TO_S(double added, int32_t& station, double& plus);
void SOKTEN_KYORI(int32_t station, double plus, double& added);
int32_t KYORI_SOKTEN(double added, int32_t& station, double& plus);
}  // namespace sok

namespace st {
void SOKTEN_KYORI(int32_t station, float plus, double& added);
int32_t KYORI_SOKTEN(double added, int32_t& station, float& plus);
void S_TO_T(int32_t station, double plus, double& added);
int32_t T_TO_S(double added, int32_t& station, double& plus);
}  // namespace st

}  // namespace road
