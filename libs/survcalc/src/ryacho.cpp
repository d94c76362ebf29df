// Field-book observation access: reads with heights and distances, and the
// full store of one observation.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "qcore/text.h"
#include "survcalc/constants.h"
#include "survcalc/ryacho.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/survey.h"

using appkit::obs::packed_to_rad;
using appkit::obs::point_key;
using appkit::obs::rad_to_packed;

namespace {

// Joins one horizontal angle and one distance record into a single observation, and stores such an
// observation back. Both readers search the two tables independently, turn the distance record so
// that it is seen from the instrument, and tell by the result code which half was found. They
// differ in how distances are rounded and in what a missing distance leaves behind. Table angles
// are packed as degrees.mmss (5.3 is 5°30'), while the arithmetic runs in radians. The caller
// hands in open tables.
constexpr double kHalfPi = survcalc::kPi / 2;

// Distance-table fields.
enum : int32_t {
  kInst = 1, kSight, kVert, kSlope, kInstH, kTargetH, kProv, kSpher, kScale
};

// The distance record of an observation as the lookup found it.
struct Distance {
  bool found = false;
  bool reversed = false;
  double vertical = 0;  // packed, as stored
  double slope = 0, instrument_height = 0, target_height = 0, spherical = 0, scale = 1.0;
};

bool kyori_2p(RDB_TABLE_BLOCK* dist, const uint8_t* from, const uint8_t* to, Distance* d) {
  double reserved = 0, prov = 0, plane = 0;
  int32_t not_found = 1;
  RDB_KYORI_GET_2P(dist, from, to, &d->vertical, &d->slope, &reserved, &d->instrument_height,
                   &d->target_height, &prov, &d->spherical, &plane, &d->scale, &not_found);
  if (not_found != 0) return false;
  // A scale of 0 or less reads as 1.0, so the readers can divide by the scale of a found record.
  if (d->scale <= 0) d->scale = 1.0;
  return true;
}

// (instrument, target), then reversed, then the record without instrument.
Distance find_distance(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* target) {
  Distance d;
  const qor::PStr none;
  if (kyori_2p(dist, instrument, target, &d)) {
    d.found = true;
  } else if (kyori_2p(dist, target, instrument, &d)) {
    d.found = d.reversed = true;
  } else {
    // This record counts as forward: reversed stays false, so sign and heights are used as stored.
    d.found = kyori_2p(dist, none.raw(), target, &d);
  }
  return d;
}

bool find_angle(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                const uint8_t* target, double* horizontal) {
  double h = 0;
  int32_t not_found = 1;
  RDB_HORI_GET(angle, instrument, backsight, target, &h, &not_found);
  if (not_found != 0) return false;
  *horizontal = h;
  return true;
}

double round_to(double value, int32_t digits) {
  MAR_RTN(digits, 1, &value);
  return value;
}

// The vertical angle in radians as an elevation angle (kind 2: a non-zero
// zenith angle turned over, whole seconds), seen from the instrument.
double elevation_of(const Distance& d, int32_t kind) {
  double v = packed_to_rad(d.vertical);
  // Zenith 84.3 (84°30') becomes elevation 5.3 (5°30'). A stored 0 stays 0 instead of turning into
  // 90°.
  if (kind == 2 && d.vertical != 0) v = packed_to_rad(rad_to_packed(kHalfPi - v));
  // Comes after the zenith step because the reversal applies to the elevation: 5°30' from the
  // other end is -5°30'.
  if (d.reversed) CHG_VERT(kind, &v);
  return v;
}

// 0 is both, 1 the angle alone, 2 the distance alone, 9 neither; read_radians chooses the angles
// to convert by these codes.
int32_t result_of(bool has_angle, bool has_distance) {
  return has_angle ? (has_distance ? 0 : 1) : (has_distance ? 2 : 9);
}

// The heights seen from the instrument: a reversed record's target height
// is the instrument height and the other way round.
void give_heights(const Distance& d, double* instrument_height, double* target_height) {
  *instrument_height = d.reversed ? d.target_height : d.instrument_height;
  *target_height = d.reversed ? d.instrument_height : d.target_height;
}

// A field of the record buffer (status not examined: the table fixes the types).
void put_real(RDB_TABLE_BLOCK* t, uint8_t* rec, int32_t field, double v) {
  int32_t st = 0;
  RDB_FIELD_PUT(t, rec, field, &v, &st);
}
void put_int(RDB_TABLE_BLOCK* t, uint8_t* rec, int32_t field, int32_t v) {
  int32_t st = 0;
  RDB_FIELD_PUT(t, rec, field, &v, &st);
}

int32_t number_of(const std::string& key5) {
  qor::PStr t(key5);
  double v = 0;
  RDB_SETREAL(t.raw(), 1, 5, &v);
  return int32_t(std::lround(v));
}

}  // namespace

extern "C" {

void R_YACHO_GET2(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t kind,
                  double* horizontal, double* vertical, double* instrument_height,
                  double* target_height, double* slope, double* spherical,
                  double* horizontal_distance, double* scale, int32_t* result) {
  const bool has_angle = find_angle(angle, instrument, backsight, target, horizontal);
  const Distance d = find_distance(dist, instrument, target);
  if (d.found) {
    const double v = elevation_of(d, kind);
    give_heights(d, instrument_height, target_height);
    *vertical = rad_to_packed(v);
    // The cosine is rounded to six decimals first: 100 at 5°30' gives 100 x 0.995396 = 99.5396.
    double hd = std::fabs(d.slope * round_to(std::cos(v), 6));
    // At ±90° the rounded cosine is 0 and the slope distance stands in, so 50 gives 50. Without
    // the rounding a tiny remainder would slip past this test.
    if (hd == 0) hd = d.slope;
    *horizontal_distance = hd;
    *slope = d.slope;
    *spherical = d.spherical;
    *scale = d.scale;
  }
  *result = result_of(has_angle, d.found);
}

void R_YACHO_GET3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t kind,
                  double* horizontal, double* vertical, double* instrument_height,
                  double* target_height, double* slope, double* spherical,
                  double* horizontal_distance, double* scale, int32_t* result) {
  // When the distance is missing this reader fills its outputs with defaults, where R_YACHO_GET2
  // leaves them untouched. A horizontal angle that is not found is left alone by both.
  const bool has_angle = find_angle(angle, instrument, backsight, target, horizontal);
  const Distance d = find_distance(dist, instrument, target);
  if (d.found) {
    // The elevation is needed for the distances in any case, but a forward record answers with the
    // vertical angle exactly as stored, so with kind 2 that is still the zenith angle.
    const double v = elevation_of(d, kind);
    give_heights(d, instrument_height, target_height);
    *vertical = d.reversed ? rad_to_packed(v) : d.vertical;
    double hd = 0, sph = d.spherical;
    if (d.spherical != 0) {
      hd = d.scale == 0 ? d.spherical : round_to(d.spherical * d.scale, 3);
    } else {
      // Without a spherical distance both values come from the slope: 100 at 5°30' gives 99.540
      // and, at scale 0.9998, 99.560. The cosine is not rounded here, and ±90° gives 0, not the
      // slope.
      hd = round_to(std::fabs(d.slope * std::cos(v)), 3);
      sph = d.scale == 0 ? hd : round_to(hd / d.scale, 3);
    }
    *horizontal_distance = hd;
    *spherical = sph;
    *slope = d.slope;
    *scale = d.scale;
  } else {
    *vertical = kind == 2 ? kHalfPi : 0.0;
    *instrument_height = *target_height = *slope = *spherical = *horizontal_distance = *scale = 0;
  }
  *result = result_of(has_angle, d.found);
}

void R_YACHO_PUT3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t unused,
                  double horizontal, double instrument_height, double target_height,
                  double vertical, double slope, double spherical, double scale) {
  (void)unused;
  RDB_HORI_PUT(angle, instrument, backsight, target, horizontal);
  const std::string i = point_key(instrument), t = point_key(target);
  // Only the instrument-to-target key is sought. A record stored the other way round is left as it
  // is and a forward one is added, which find_distance then meets first.
  const qor::PStr key(i + t);
  uint8_t rec[kRdbRecordBytes];
  int32_t st = RDB_NO_TABLE;
  RDB_SEK(dist, key.raw(), &st);
  const bool found = st == RDB_OK;
  if (found) {
    // The old record is read before it is changed so that fields not set below, such as kProv,
    // keep their values.
    RDB_GET(dist, rec, &st);
    if (st != RDB_OK) return;  // nothing to change: the record is gone
  } else {
    std::memset(rec, ' ', sizeof rec);
    put_int(dist, rec, kInst, number_of(i));
    put_int(dist, rec, kSight, number_of(t));
    put_real(dist, rec, kProv, 0.0);
  }
  put_real(dist, rec, kVert, vertical);
  put_real(dist, rec, kSlope, slope);
  put_real(dist, rec, kInstH, instrument_height);
  put_real(dist, rec, kTargetH, target_height);
  put_real(dist, rec, kSpher, spherical);
  put_real(dist, rec, kScale, scale);
  if (found) {
    RDB_CHG(dist, rec, &st);
  } else {
    RDB_ADD(dist, rec, &st);
  }
}

}  // extern "C"
