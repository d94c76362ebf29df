// The three-dimensional radial-traverse sheet "06292_00": the header record
// (label 1, record 1) and the row records (label 28, row 1 the set-up, rows
// 2 on the sighted points). Bytes that are not named belong to further
// sheet items and are carried as they are. Texts are length-prefixed (a
// text of capacity n takes n + 1 bytes), reals 8-byte doubles, angles
// packed degrees D.MMSS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "qcore/record.h"
#include "qcore/text.h"

namespace rad3 {

inline constexpr const char* kForm = "06292_00";
inline constexpr int16_t kHeadLabel = 1;
inline constexpr int16_t kRowLabel = 28;
inline constexpr int32_t kProgram = 6292;

struct QOR_PACKED RAD3_SHEET_HEAD {
  uint8_t bytes[587];
};
QOR_RECORD(RAD3_SHEET_HEAD, 587);

struct QOR_PACKED RAD3_SHEET_ROW {
  uint8_t bytes[323];
};
QOR_RECORD(RAD3_SHEET_ROW, 323);

// Header offsets.
namespace head {
inline constexpr size_t kRouteText = 0, kRoute = 17, kInstText = 58, kInst = 75,
                        kBackText = 222, kBack = 239, kBaseDir = 296, kItem8b2 = 386,
                        kItem9b2 = 387, kConditions = 555, kDirMode = 577;
}
// Row offsets.
namespace row {
inline constexpr size_t kInstText = 1, kInst = 18, kSightText = 59, kSight = 76, kHoriz = 117,
                        kDir = 126, kSin = 134, kCos = 142, kVert = 150, kReduced = 158,
                        kInstH = 166, kTargetH = 174, kDx = 182, kDy = 190, kDh = 198, kX = 209,
                        kY = 217, kZ = 225, kSurveyText = 233, kSurvey = 250, kSlope = 307,
                        kSpherical = 315;
}

inline double get_real(const uint8_t* rec, size_t at) { return qor::ld_f64(rec + at); }
inline void put_real(uint8_t* rec, size_t at, double v) { qor::st_f64(rec + at, v); }
// A length-prefixed text of `capacity` at `at`.
inline void put_text(uint8_t* rec, size_t at, const uint8_t* pstr, size_t capacity) {
  std::memset(rec + at, 0, capacity + 1);
  qor::pstr_set(rec + at, qor::pstr_view(pstr), capacity);
}
inline void put_text(uint8_t* rec, size_t at, std::string_view s, size_t capacity) {
  std::memset(rec + at, 0, capacity + 1);
  qor::pstr_set(rec + at, s, capacity);
}
// The text at `at` (capacity given) into a 41-byte name buffer.
inline void get_name(const uint8_t* rec, size_t at, uint8_t* name41) {
  std::memset(name41, 0, 41);
  const size_t n = rec[at] > 40 ? 40 : rec[at];
  name41[0] = uint8_t(n);
  std::memcpy(name41 + 1, rec + at + 1, n);
}

}  // namespace rad3
