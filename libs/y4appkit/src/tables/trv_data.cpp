// Field-book observations over the angle and distance tables: one
// observation (instrument, back-sight, sighted point, horizontal and
// vertical angle, slope and horizontal distance) stored, read and deleted
// as a unit, and the radian wrappers of the single tables.
#include <cmath>
#include <cstring>

#include "clients/appkit_clients.h"
#include "tables/obs_internal.h"
#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

using namespace appkit::obs;

namespace {

// Margin that CHG_VERT keeps around zero and around a right angle, about one second of arc in
// radians.
constexpr double kOneSecond = 0.0000048481358;

// An angle in radians rounded to whole seconds.
double whole_seconds(double rad) { return packed_to_rad(rad_to_packed(rad)); }

// Only a null pointer or a zero length byte counts as empty. A name made of spaces does not, which
// matters in RKAKUDO2_GET, where an open name is filled with blanks.
bool is_empty(const uint8_t* name) { return !name || name[0] == 0; }

// One observation stored: the angle record (dropping the sighted-only
// record), then the distance record's vertical angle and slope distance.
// Status 0 when both were written.
int32_t yacho_put(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted, double horizontal,
                  double vertical, double slope) {
  // The distance store runs even when the angle store failed, so one table can be changed without
  // the other. The angle status wins when both fail.
  const int32_t st = hori_put(angle, instrument, backsight, sighted, horizontal);
  const int32_t st2 = kyori_put_observation(dist, instrument, sighted, vertical, slope);
  return st != RDB_OK ? st : st2;
}

}  // namespace

extern "C" {

// Both blocks have the same type, so the compiler will not notice a swap: the distance table comes
// first here and throughout the paired calls below.
void STT_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle) {
  RDB_HORI_KYORI_OPEN(dist, angle);
}

void END_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle) {
  RDB_HORI_KYORI_CLOSE(dist, angle);
}

// Turns a vertical angle into the one seen from the other end of the line. For kind 1 the sign
// changes, 0.1 becoming -0.1; for other kinds it is taken from π, 1.4708 becoming about 1.6708.
// Angles within a second of zero, or from a second below the right angle upwards, stay as they
// are.
void CHG_VERT(int32_t kind, double* vertical) {
  const double half_pi = whole_seconds(y4appkit::kHalfPi), pi = whole_seconds(y4appkit::kPi);
  const double v = *vertical;
  if (std::fabs(v) > kOneSecond && v < half_pi - kOneSecond) *vertical = kind == 1 ? -v : pi - v;
}

// Angles come back packed, as stored; REP_TRV_DATA is the radian form. The result is 0 for angle
// and distance, 1 for the angle alone, 2 for the distance alone and 9 for neither. Without a
// distance record the vertical, slope and horizontal distance outputs are left untouched, so test
// the result before using them.
void R_YACHO_GET(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted, int32_t kind,
                 double* horizontal, double* vertical, double* slope,
                 double* horizontal_distance, int32_t* result) {
  *result = 0;
  const bool has_angle = hori_get(angle, instrument, backsight, sighted, horizontal);
  const std::string i = point_key(instrument), s = point_key(sighted);
  DistanceValues d;
  bool reversed = false;
  // Three keys are tried in turn: instrument to sighted point, the same line measured from the
  // other end, then the sighted point with the zero key as instrument. Only the second sets
  // reversed.
  bool has_distance = kyori_exact(dist, i + s, &d);
  if (!has_distance && kyori_exact(dist, s + i, &d)) has_distance = reversed = true;
  if (!has_distance) has_distance = kyori_exact(dist, point_key(nullptr) + s, &d);
  if (has_distance) {
    double v = packed_to_rad(d.vertical);
    // For kind 2 the stored angle is replaced by its complement to the right angle before the
    // reduction, 0.1 becoming about 1.4708. This affects the horizontal distance only; the
    // vertical output keeps the stored value.
    if (kind == 2) v = whole_seconds(y4appkit::kHalfPi - v);
    if (reversed) CHG_VERT(kind, &v);
    double h = std::fabs(horizontal_of(d.slope, v));
    // A reduction that gives exactly zero falls back to the slope distance.
    if (h == 0) h = d.slope;
    MAR_RTN(3, 1, &h);
    *vertical = d.vertical;
    *slope = d.slope;
    *horizontal_distance = h;
  }
  *result = has_angle ? (has_distance ? 0 : 1) : (has_distance ? 2 : 9);
}

// Takes angles already packed and passes them on unconverted; ADD_TRV_DATA is the form for radians
// and also hands back the store's status.
void R_YACHO_PUT(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted, int32_t kind,
                 double horizontal, double vertical, double slope, double reserved) {
  (void)kind, (void)reserved;
  yacho_put(dist, angle, instrument, backsight, sighted, horizontal, vertical, slope);
}

// Removes at most one angle record: the one with all three points, or else the one kept for the
// sighted point alone. The distance table is not touched.
void R_YACHO_DEL(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                 const uint8_t* backsight, const uint8_t* sighted) {
  (void)dist;
  const std::string zero = point_key(nullptr), s = point_key(sighted);
  uint8_t rec[kRdbRecordBytes];
  int32_t st = -1;
  if (seek(angle, point_key(instrument) + point_key(backsight) + s)) {
    RDB_GET(angle, rec, &st);
    if (st == RDB_OK) {
      RDB_DEL(angle, &st);
      return;
    }
  }
  // The angle known for the sighted point alone.
  const int32_t sn = point_number(s);
  // The answer of the seek is not needed, because the loop checks the record it lands on and stops
  // at the first one with another sighted point.
  seek(angle, zero + zero + s);
  for (;;) {
    RDB_SK2(angle, 0, &st);
    if (st != RDB_OK) return;
    RDB_GET(angle, rec, &st);
    if (st != RDB_OK) return;
    // The numbers start at -1 because 0 has a meaning here: a record without instrument and
    // back-sight.
    int32_t inst = -1, back = -1, to = -1;
    get_int(angle, rec, 1, &inst);
    get_int(angle, rec, 2, &back);
    get_int(angle, rec, 3, &to);
    if (to != sn) return;
    if (inst == 0 && back == 0) {
      RDB_DEL(angle, &st);
      return;
    }
    RDB_SKP(angle, &st);
    if (st != RDB_OK) return;
  }
}

void ADD_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted, double horizontal,
                  double vertical, double slope, int32_t kind, int32_t* result) {
  (void)kind;
  // A store that a table refused is reported, not taken for done.
  *result = yacho_put(dist, angle, instrument, backsight, sighted, rad_to_packed(horizontal),
                      rad_to_packed(vertical), slope);
}

void REP_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted, double* horizontal,
                  double* vertical, double* slope, double* horizontal_distance, int32_t kind,
                  int32_t* result) {
  R_YACHO_GET(dist, angle, instrument, backsight, sighted, kind, horizontal, vertical, slope,
              horizontal_distance, result);
  // Only values that R_YACHO_GET filled are converted. With result 1, for instance, the vertical
  // angle is still the caller's own and must not be unpacked.
  if (*result == 0 || *result == 2) *vertical = packed_to_rad(*vertical);
  if (*result == 0 || *result == 1) *horizontal = packed_to_rad(*horizontal);
}

void DEL_TRV_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* sighted) {
  R_YACHO_DEL(dist, angle, instrument, backsight, sighted);
}

// ------------------------------------------------ radian wrappers

void RKAKUDO_OPEN(RDB_TABLE_BLOCK* angle, int32_t* status) {
  *status = open_table(angle, kAngleTable);
}

void RKAKUDO2_OPEN(RDB_TABLE_BLOCK* angle, int32_t reserved, int32_t* status) {
  (void)reserved;
  RKAKUDO_OPEN(angle, status);
}

void RKAKUDO_CLOSE(RDB_TABLE_BLOCK* angle) { close_table(angle); }

// A missing record gives 0.0, which is also a valid angle, so the caller has to look at not_found.
void RKAKUDO_GET(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double* value, int32_t* not_found) {
  double packed = 0;
  const bool found = hori_get(angle, instrument, backsight, sighted, &packed);
  *not_found = found ? 0 : 1;
  *value = found ? packed_to_rad(packed) : 0.0;
}

// Steps through the angles of an instrument, one record per call. The first call seeks and later
// ones skip on from the block's position, so nothing else may move that block in between. Each
// success writes the found name into the open buffer, so the caller must empty it again before the
// next call. Both name buffers need 41 bytes.
void RKAKUDO2_GET(RDB_TABLE_BLOCK* angle, bool* first, const uint8_t* instrument,
                  uint8_t* backsight, uint8_t* sighted, double* value, int32_t* result) {
  // The open point is the one without a name: 1 the back-sight, 2 the
  // sighted point.
  const bool open_back = is_empty(backsight), open_sight = is_empty(sighted);
  // When both names are open the sighted point is the one filled in, and the blank back-sight is
  // what the records are compared with.
  const int mode = open_sight ? 2 : (open_back ? 1 : 0);
  if (open_back) qor::pstr_set(backsight, std::string(10, ' '), 40);
  if (open_sight) qor::pstr_set(sighted, std::string(10, ' '), 40);
  *result = 0;
  int32_t st = -1;
  if (*first) {
    seek(angle, point_key(instrument) + point_key(backsight) + point_key(sighted));
  } else {
    RDB_SKP(angle, &st);
  }
  *first = false;
  uint8_t rec[kRdbRecordBytes];
  RDB_SK2(angle, 0, &st);
  if (st == RDB_OK) RDB_GET(angle, rec, &st);
  // With all names given there is nothing to fill in, so mode 0 ends with result 1 even if a
  // record was read.
  if (st != RDB_OK || mode == 0) {
    *result = 1;
    return;
  }
  int32_t inst = -1, back = -1, to = -1;
  get_int(angle, rec, 1, &inst);
  get_int(angle, rec, 2, &back);
  get_int(angle, rec, 3, &to);
  // The run ends at the first record whose instrument or given point differs. In mode 1 the
  // sighted point is compared and the back-sight is returned; in mode 2 it is the other way round.
  const int32_t given = point_number(point_key(mode == 1 ? sighted : backsight));
  if (inst != point_number(point_key(instrument)) || (mode == 1 ? to : back) != given) {
    *result = 1;
    return;
  }
  double packed = 0;
  get_real(angle, rec, 4, &packed);
  *value = packed_to_rad(packed);
  uint8_t enm[41] = {};
  // The name lookup writes its own status over the 0 set earlier, so a found angle can still end
  // with a nonzero result.
  GET_ENM_FM_NO(appkit::kept_edb(), 1, mode == 1 ? back : to, enm, result);
  std::memcpy(mode == 1 ? backsight : sighted, enm, sizeof enm);
}

void RKAKUDO_PUT(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double value) {
  hori_put(angle, instrument, backsight, sighted, rad_to_packed(value));
}

void RKYORI_OPEN(RDB_TABLE_BLOCK* dist, int32_t reserved) {
  (void)reserved;
  open_table(dist, kDistanceTable);
}

void RKYORI_CLOSE(RDB_TABLE_BLOCK* dist) { close_table(dist); }

// Without a record only not_found is set and the other outputs keep their values. The plane
// distance is computed, not read: spherical 100 with scale 0.9999 gives 99.99.
void RKYORI_GET(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                double* vertical, double* instrument_height, double* target_height,
                double* plane, double* spherical, double* scale, int32_t* not_found) {
  DistanceValues d;
  *not_found = 1;
  if (!kyori_get(dist, instrument, sighted, &d)) return;
  *vertical = packed_to_rad(d.vertical);
  *instrument_height = d.instrument_height;
  *target_height = d.target_height;
  *plane = d.spherical * d.scale;
  *spherical = d.spherical;
  *scale = d.scale;
  *not_found = 0;
}

void RKYORI_PUT(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                double vertical, double instrument_height, double target_height,
                double reserved, double spherical, double scale) {
  (void)reserved;
  // The spherical distance fills two members of the record. The plane distance is not stored,
  // since RKYORI_GET derives it from the spherical distance and the scale.
  kyori_put(dist, instrument, sighted,
            {rad_to_packed(vertical), spherical, instrument_height, target_height, 0.0, spherical,
             scale});
}

// Copies code to number for direction 0 and number to code otherwise. A source outside 1 to 7
// leaves the target as it was: code 3 gives number 3, code 9 changes nothing.
void KIND_SET(int32_t direction, uint8_t* code, int32_t* number) {
  if (direction == 0) {
    if (*code >= 1 && *code <= 7) *number = *code;
  } else if (*number >= 1 && *number <= 7) {
    *code = uint8_t(*number);
  }
}

}  // extern "C"
