// Break points and the station conversions.
#include "roadcmn/stations.h"

#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/conditions.h"
#include "whole_file.h"
#include "y4gr_zus/y4gr_zus.h"
#include "y4nubexd/y4nubexd.h"

namespace road {
namespace {

// The program's break-point table and its loaded flag.
bool g_loaded = false;
// Byte 0 is the count; then come 16-byte pairs, A before B. Pair 2 has A at 17 and B at 25.
uint8_t g_table[kBreakTableSize] = {};

// Break points are numbered from 1, so i = 0 would read before the table.
double a_of(int i) { return qor::ld_f64(g_table + 1 + 16 * (i - 1)); }
double b_of(int i) { return qor::ld_f64(g_table + 9 + 16 * (i - 1)); }

// x shifted by the highest-numbered break point it reaches on the scale
// `from` (true: B, station-based), onto the other scale.
double corrected(double x, bool from_b) {
  if (!g_loaded) return x;
  // Counts down so that the highest break point reached decides alone; shifts are not added up.
  // The stored count is capped at the table's room.
  for (int i = std::min<int>(g_table[0], kMaxBreakPoints); i >= 1; --i) {
    const double key = from_b ? b_of(i) : a_of(i);
    // With A = 100 and B = 105, 110 on the B scale becomes 105, and 105 on the A scale becomes 110
    // again. A value less than 0.001 short of the break point counts as having reached it.
    if (LFT_OOKII(x, key) || LFT_IKORU_RIT(x, key)) return from_b ? x + (a_of(i) - b_of(i)) : x + (b_of(i) - a_of(i));
  }
  return x;
}

struct StationSettings {
  double interval;
  double origin;
};

// Interval and origin from the survey conditions, for namespace sok; drawing_settings serves
// namespace st from another record with other offsets.
StationSettings survey_settings() {
  uint8_t r[kSJknSize] = {};
  r[0] = 1;
  RCL_JKN(r);
  return {qor::ld_f32(r + 10), qor::ld_f64(r + 18)};
}

StationSettings drawing_settings() {
  uint8_t r[kGrJknSize] = {};
  RCL_GRJKN(1, r);
  return {qor::ld_f32(r + 13), qor::ld_f64(r + 21)};
}

// d (station-based, from the origin) to a station and plus distance; 1
// when the interval gives no station.
int32_t split(double d, double interval, int32_t& station, double& plus) {
  // A negative distance is moved down one interval so that truncation gives the station below: -5
  // at interval 20 gives q = -1.25, station -1, plus 15.
  const double q = d < 0.0 ? (d - interval) / interval : d / interval;
  // Catches a zero interval after the division, as q is then infinite or NaN, and keeps q within
  // the range of the cast below.
  if (!(std::fabs(interval) >= 1e-9) || !std::isfinite(q) || std::fabs(q) >= 2147483647.0) {
    station = 0;
    plus = d;
    return 1;
  }
  station = static_cast<int32_t>(std::trunc(q));
  plus = d - station * interval;
  // An exact negative multiple lands one station too low: -20 at interval 20 gives station -2,
  // plus 20, corrected here to station -1, plus 0.
  if (d < 0.0 && std::fabs(plus - interval) < 0.00001) {
    plus = 0.0;
    station = station + 1;
  }
  return 0;
}

}  // namespace

void BRAKI_POINT_GET(uint8_t* table, int32_t& status) {
  qor::PStr name("BRAKIPNT.DAT"), full;
  MAKE_SYS_FNM(name.raw(), full.raw());
  const auto bytes = read_whole(host_file(qor::pstr_view(full.raw())), kBreakFileSize);
  status = bytes && brakipnt::table_from(*bytes, table) ? 0 : 1;
}

void BRAKI_POINT_KEISAN_START() {
  uint8_t table[kBreakTableSize] = {};
  int32_t status = 1;
  BRAKI_POINT_GET(table, status);
  // After a failed read the conversions return their input unchanged, even if an earlier table had
  // been loaded.
  g_loaded = status == 0;
  if (g_loaded) std::memcpy(g_table, table, kBreakTableSize);
}

void TUIKA_TO_BRAKI_MAIN(double x, double& result) { result = corrected(x, true); }
void BRAKI_TO_TUIKA_MAIN(double x, double& result) { result = corrected(x, false); }
// This pair passes the value through; the break points are applied by the MAIN pair above.
void TUIKA_TO_BRAKI(double x, double& result) { result = x; }
void BRAKI_TO_TUIKA(double x, double& result) { result = x; }
// Overlaps with LFT_IKORU_RIT between 0.0009 and 0.001, so no difference falls between the two
// tests.
bool LFT_OOKII(double a, double b) { return a - b > 0.0009; }
bool LFT_IKORU_RIT(double a, double b) { return std::fabs(a - b) < 0.001; }

void GET_JDN_SOKMARUME(uint8_t* rounding) {
  if (rounding) AP_COM_AREA_GET(1, 10038, rounding, 2);
}

namespace sok {

// Station 3 plus 5.5 at interval 20 and origin 0 gives 65.5, before the break-point shift.
void S_TO_T(int32_t station, double plus, double& added) {
  const StationSettings s = survey_settings();
  TUIKA_TO_BRAKI_MAIN(static_cast<double>(station) * s.interval + plus + s.origin, added);
}

int32_t T_TO_S(double added, int32_t& station, double& plus) {
  double d = 0.0;
  // Undoes the steps of S_TO_T in reverse: break-point shift first, then origin, then the split.
  BRAKI_TO_TUIKA_MAIN(added, d);
  const StationSettings s = survey_settings();
  return split(d - s.origin, s.interval, station, plus);
}

void SOKTEN_KYORI(int32_t station, double plus, double& added) { S_TO_T(station, plus, added); }
int32_t KYORI_SOKTEN(double added, int32_t& station, double& plus) {
  return T_TO_S(added, station, plus);
}

}  // namespace sok

namespace st {

void SOKTEN_KYORI(int32_t station, float plus, double& added) {
  const StationSettings s = drawing_settings();
  TUIKA_TO_BRAKI_MAIN(static_cast<double>(station) * s.interval + plus + s.origin, added);
}

int32_t KYORI_SOKTEN(double added, int32_t& station, float& plus) {
  double d = 0.0;
  BRAKI_TO_TUIKA_MAIN(added, d);
  const StationSettings s = drawing_settings();
  double p = 0.0;
  const int32_t status = split(d - s.origin, s.interval, station, p);
  plus = static_cast<float>(p);
  return status;
}

void S_TO_T(int32_t station, double plus, double& added) {
  // The plus distance passes through float here, and in T_TO_S below, so it keeps about seven
  // digits; the sok versions stay in double.
  SOKTEN_KYORI(station, static_cast<float>(plus), added);
}

int32_t T_TO_S(double added, int32_t& station, double& plus) {
  float p = 0.0f;
  const int32_t status = KYORI_SOKTEN(added, station, p);
  plus = p;
  return status;
}

}  // namespace st
}  // namespace road
