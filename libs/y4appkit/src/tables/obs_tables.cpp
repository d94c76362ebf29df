// The angle table "角度ＤＢ" and the distance table "距離ＤＢ" of the sheet
// data folder: open with creation, store by key, finds with their
// fall-backs, the horizontal distance of an observation.
#include <cmath>

#include "tables/obs_internal.h"
#include "survey/survey_internal.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace appkit::obs {

// HORIZON_RDB.
const TableSpec kAngleTable = {
    dbname("角度ＤＢ.DBF"), dbname("角度ＤＢ.IDX"), dbname("器械点名,後視点名,視準点名"),
    {{dbname("器械点名"), 'N', 5, 0}, {dbname("後視点名"), 'N', 5, 0}, {dbname("視準点名"), 'N', 5, 0},
     {dbname("水平角"), 'R', 9, 4}, {dbname("補正水平角"), 'R', 9, 4}, {dbname("点属性"), 'C', 4, 0}}};

// KYORI_RDB.
const TableSpec kDistanceTable = {
    dbname("距離ＤＢ.DBF"), dbname("距離ＤＢ.IDX"), dbname("器械点名,視準点名"),
    {{dbname("器械点名"), 'N', 5, 0}, {dbname("視準点名"), 'N', 5, 0}, {dbname("高低角"), 'R', 9, 4},
     {dbname("斜距離"), 'R', 8, 3}, {dbname("器械高"), 'R', 8, 3}, {dbname("目標高"), 'R', 8, 3},
     {dbname("仮標高"), 'R', 8, 3}, {dbname("球面距離"), 'R', 8, 3}, {dbname("縮尺係数"), 'R', 8, 6},
     {dbname("補正後距離"), 'R', 8, 3}}};

namespace {

// Field numbers count from 1 in the order of kAngleTable. A field added in the middle of that list
// shifts the ones after it here too.
enum AngleField { kAInst = 1, kABack, kASight, kAAngle, kACorrected, kAAttr };
// The same for kDistanceTable.
enum DistField { kDInst = 1, kDSight, kDVert, kDSlope, kDInstH, kDTargetH, kDProv, kDSpher,
                 kDScale, kDCorrected };

// The key of a point without a name, equal to what point_key gives for an empty one. Its number is
// 0.
const std::string kZero = "    0";

// The same test by which point_key falls back to the zero key.
bool empty(const uint8_t* name) { return !name || name[0] == 0; }

// The record at the position of the active order; false past the end.
bool current(RDB_TABLE_BLOCK* b, uint8_t* rec) {
  // The two loops in this file end on this answer, so a failed read stops a walk just as the end
  // of the order does.
  int32_t st = -1;
  RDB_SK2(b, 0, &st);
  if (st != RDB_OK) return false;
  RDB_GET(b, rec, &st);
  return st == RDB_OK;
}

bool next(RDB_TABLE_BLOCK* b) {
  int32_t st = -1;
  RDB_SKP(b, &st);
  return st == RDB_OK;
}

// Starts from 0, so a read that leaves v alone gives 0.
int32_t int_field(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field) {
  int32_t v = 0;
  get_int(b, rec, field, &v);
  return v;
}

double real_field(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field) {
  double v = 0;
  get_real(b, rec, field, &v);
  return v;
}

// Differences of angles can fall outside one turn, so they are brought back before packing: -90
// degrees becomes 270.0000. A stored 90.3000, which is 90 degrees 30 minutes, taken the other way
// round is 360 - 90.5 = 269.5 degrees and packs to 269.3000.
double packed_of_rad_norm(double rad) {
  RAD_NORM(&rad);
  return rad_to_packed(rad);
}

}  // namespace

// Stores the angle under instrument, back-sight and sighted point. On a change only the angle is
// replaced, and the corrected angle and the attribute keep their values; a new record starts them
// at 0 and blanks.
int32_t hori_put(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                 const uint8_t* sighted, double packed) {
  const std::string i = point_key(instrument), b = point_key(backsight), s = point_key(sighted);
  // A full observation replaces the angle known for the sighted point alone. Left in place, that
  // record would be found by hori_get ahead of the reversed and the derived angle for other pairs.
  // With a name missing nothing is deleted, since the record to be written may be this very one.
  if (!empty(instrument) && !empty(backsight) && !empty(sighted) && seek(angle, kZero + kZero + s)) {
    int32_t st = 0;
    RDB_DEL(angle, &st);
  }
  return upsert(
      angle, i + b + s, [&](uint8_t* rec) { put_real(angle, rec, kAAngle, packed); },
      [&](uint8_t* rec) {
        put_int(angle, rec, kAInst, point_number(i));
        put_int(angle, rec, kABack, point_number(b));
        put_int(angle, rec, kASight, point_number(s));
        put_real(angle, rec, kACorrected, 0.0);
        put_text(angle, rec, kAAttr, "    ");
      });
}

// Tries four sources in turn: the observation itself, the angle of the sighted point alone, the
// observation with the two targets exchanged, and the difference of two observations. The first
// that answers wins, and *packed is untouched when none does.
bool hori_get(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
              const uint8_t* sighted, double* packed) {
  const bool complete = !empty(instrument) && !empty(backsight) && !empty(sighted);
  const std::string i = point_key(instrument), b = point_key(backsight), s = point_key(sighted);
  uint8_t rec[kRdbRecordBytes];
  // The observation itself.
  if (complete && seek(angle, i + b + s) && current(angle, rec)) {
    *packed = real_field(angle, rec, kAAngle);
    return true;
  }
  // An angle known for the sighted point alone.
  const int32_t sn = point_number(s);
  // The key fields of the record read are compared as well as the seek. This source also serves
  // calls where the instrument or the back-sight is missing.
  if (seek(angle, kZero + kZero + s) && current(angle, rec) && int_field(angle, rec, kAInst) == 0 &&
      int_field(angle, rec, kABack) == 0 && int_field(angle, rec, kASight) == sn) {
    *packed = real_field(angle, rec, kAAngle);
    return true;
  }
  // The two remaining sources relate three real points, so they need all three names.
  if (!complete) return false;
  // Observed the other way round: 360 degrees minus it.
  if (seek(angle, i + s + b) && current(angle, rec)) {
    *packed = packed_of_rad_norm(y4appkit::kTwoPi - packed_to_rad(real_field(angle, rec, kAAngle)));
    return true;
  }
  // From two other observations of the instrument: to the sighted point
  // and to the back-sight point.
  constexpr double kUnset = 0.00001;  // four decimals never hold it
  // 0 cannot serve as the mark for "not found", because it is an angle that may well be stored.
  double a1 = kUnset, a2 = kUnset;
  const int32_t in = point_number(i), bn = point_number(b);
  // The answer is ignored, as the seek is made only to place the walk. Blanks sort before digits,
  // so this key lies ahead of the instrument's numbered records, and the walk relies on a missed
  // seek leaving the position there.
  seek(angle, i + std::string(10, ' '));
  // The index begins with the instrument, so its records lie together and the first record of
  // another one ends the walk.
  while (current(angle, rec) && int_field(angle, rec, kAInst) == in) {
    // When several records sight the same point, the last one walked supplies the angle.
    const int32_t to = int_field(angle, rec, kASight);
    if (to == sn) a1 = real_field(angle, rec, kAAngle);
    if (to == bn) a2 = real_field(angle, rec, kAAngle);
    if (!next(angle)) break;
  }
  // Both angles are needed. With 30.0000 to the sighted point and 100.0000 to the back-sight
  // point, the difference of -70 degrees is returned as 290.0000.
  if (a1 == kUnset || a2 == kUnset) return false;
  *packed = packed_of_rad_norm(packed_to_rad(a1) - packed_to_rad(a2));
  return true;
}

// Replaces all seven values of the record for this order of the two points; a record stored under
// the reversed key is not touched.
int32_t kyori_put(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                  const DistanceValues& v) {
  const std::string i = point_key(instrument), s = point_key(sighted);
  return upsert(
      dist, i + s,
      [&](uint8_t* rec) {
        put_real(dist, rec, kDVert, v.vertical);
        put_real(dist, rec, kDSlope, v.slope);
        put_real(dist, rec, kDInstH, v.instrument_height);
        put_real(dist, rec, kDTargetH, v.target_height);
        put_real(dist, rec, kDProv, v.provisional_elevation);
        put_real(dist, rec, kDSpher, v.spherical);
        put_real(dist, rec, kDScale, v.scale);
      },
      [&](uint8_t* rec) {
        put_int(dist, rec, kDInst, point_number(i));
        put_int(dist, rec, kDSight, point_number(s));
        // Set only when the record is added, so a later change keeps the corrected distance it
        // finds.
        put_real(dist, rec, kDCorrected, 0.0);
      });
}

// On a hit the heights, the spherical distance and the scale stay as stored, which is the
// difference from kyori_put.
int32_t kyori_put_observation(RDB_TABLE_BLOCK* dist, const uint8_t* instrument,
                              const uint8_t* sighted, double vertical, double slope) {
  const std::string i = point_key(instrument), s = point_key(sighted);
  return upsert(
      dist, i + s,
      [&](uint8_t* rec) {
        put_real(dist, rec, kDVert, vertical);
        put_real(dist, rec, kDSlope, slope);
      },
      [&](uint8_t* rec) {
        put_int(dist, rec, kDInst, point_number(i));
        put_int(dist, rec, kDSight, point_number(s));
        // A spherical distance of 0 has a meaning for RDB_HORI_KYORI_GET: it then works from the
        // slope distance and the vertical angle.
        for (int32_t f : {kDInstH, kDTargetH, kDProv, kDSpher, kDScale}) put_real(dist, rec, f, 0.0);
      });
}

// Fills *out only on success. The vertical angle is handed over packed, as stored, and has to go
// through packed_to_rad before any trigonometry.
bool kyori_exact(RDB_TABLE_BLOCK* dist, const std::string& key, DistanceValues* out) {
  uint8_t rec[kRdbRecordBytes];
  if (!seek(dist, key) || !current(dist, rec)) return false;
  out->vertical = real_field(dist, rec, kDVert);
  out->slope = real_field(dist, rec, kDSlope);
  out->instrument_height = real_field(dist, rec, kDInstH);
  out->target_height = real_field(dist, rec, kDTargetH);
  out->provisional_elevation = real_field(dist, rec, kDProv);
  out->spherical = real_field(dist, rec, kDSpher);
  out->scale = real_field(dist, rec, kDScale);
  return true;
}

// The given order comes first, then the reversed one, then the record with instrument 0. The
// answer does not tell the caller which of them matched.
bool kyori_get(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
               DistanceValues* out) {
  const std::string i = point_key(instrument), s = point_key(sighted);
  if (kyori_exact(dist, i + s, out) || kyori_exact(dist, s + i, out)) return true;
  // The record with no instrument.
  const int32_t sn = point_number(s);
  uint8_t rec[kRdbRecordBytes];
  // Only the position matters here; the loop checks the record's own fields.
  seek(dist, kZero + s);
  while (current(dist, rec)) {
    // The search lasts only while the records sight this point. One with instrument 0 is read
    // again by its key, so that kyori_exact fills *out.
    if (int_field(dist, rec, kDSight) != sn) return false;
    if (int_field(dist, rec, kDInst) == 0) return kyori_exact(dist, kZero + s, out);
    if (!next(dist)) break;
  }
  return false;
}

double horizontal_of(double slope, double vertical_rad) {
  double c = std::cos(vertical_rad);
  // The cosine is rounded before the product, and the product is not: at 10 degrees it is
  // 0.984808, so a slope of 100 gives 98.4808.
  MAR_RTN(6, 1, &c);
  return slope * c;
}

}  // namespace appkit::obs

using namespace appkit::obs;

namespace {

// The plane distance is not a stored field but is worked out here, unrounded: 100 at a scale of
// 0.9999 gives 99.99. The reserved output is set to 0.
void give(const DistanceValues& v, double* vertical, double* slope, double* reserved,
          double* instrument_height, double* target_height, double* provisional_elevation,
          double* spherical, double* plane, double* scale) {
  *vertical = v.vertical;
  *slope = v.slope;
  *reserved = 0;
  *instrument_height = v.instrument_height;
  *target_height = v.target_height;
  *provisional_elevation = v.provisional_elevation;
  *spherical = v.spherical;
  *plane = v.spherical * v.scale;
  *scale = v.scale;
}

}  // namespace

extern "C" {

void RDB_HORIZON_GEN(void) { make_table(kAngleTable); }
void RDB_KYORI_GEN(void) { make_table(kDistanceTable); }

// The distance block is the first parameter although the angle table is opened first; both blocks
// have the same type, so the compiler will not notice an exchange.
void RDB_HORI_KYORI_OPEN(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle) {
  open_table(angle, kAngleTable);
  open_table(dist, kDistanceTable);
}

void RDB_HORI_KYORI_CLOSE(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle) {
  // The status is overwritten by each call and not examined, so every step runs whatever the one
  // before it answered.
  int32_t st = 0;
  // Each table goes through the order of close_table: its index, the table, then the end of
  // access.
  RDB_CLS_INDEX(angle, &st);
  RDB_CLS_INDEX(dist, &st);
  RDB_CLS(angle, &st);
  RDB_CLS(dist, &st);
  RDB_ACCESS_END(angle);
  RDB_ACCESS_END(dist);
}

void RDB_KYORI_OPEN(RDB_TABLE_BLOCK* dist) { open_table(dist, kDistanceTable); }
void RDB_KYORI_CLOSE(RDB_TABLE_BLOCK* dist) { close_table(dist); }

void RDB_HORI_PUT(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                  const uint8_t* sighted, double packed) {
  hori_put(angle, instrument, backsight, sighted, packed);
}

// When *not_found is 1, *packed still holds what the caller put there.
void RDB_HORI_GET(RDB_TABLE_BLOCK* angle, const uint8_t* instrument, const uint8_t* backsight,
                  const uint8_t* sighted, double* packed, int32_t* not_found) {
  *not_found = hori_get(angle, instrument, backsight, sighted, packed) ? 0 : 1;
}

void RDB_KYORI_PUT(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                   double vertical, double slope, double instrument_height, double target_height,
                   double provisional_elevation, double spherical, double scale) {
  // The list fills DistanceValues in the order its members are declared. All are doubles, so
  // reordering them there would mix up the values without an error.
  kyori_put(dist, instrument, sighted,
            {vertical, slope, instrument_height, target_height, provisional_elevation, spherical,
             scale});
}

void RDB_KYORI_GET(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                   double* vertical, double* slope, double* reserved, double* instrument_height,
                   double* target_height, double* provisional_elevation, double* spherical,
                   double* plane, double* scale, int32_t* not_found) {
  DistanceValues v;
  *not_found = 1;
  // On a miss the value outputs are left as they were and only *not_found is set.
  if (!kyori_get(dist, instrument, sighted, &v)) return;
  give(v, vertical, slope, reserved, instrument_height, target_height, provisional_elevation,
       spherical, plane, scale);
  *not_found = 0;
}

// Differs from RDB_KYORI_GET in taking only the record of the given order, with neither the
// reversed key nor the one without instrument.
void RDB_KYORI_GET_2P(RDB_TABLE_BLOCK* dist, const uint8_t* instrument, const uint8_t* sighted,
                      double* vertical, double* slope, double* reserved,
                      double* instrument_height, double* target_height,
                      double* provisional_elevation, double* spherical, double* plane,
                      double* scale, int32_t* not_found) {
  DistanceValues v;
  *not_found = 1;
  if (!kyori_exact(dist, point_key(instrument) + point_key(sighted), &v)) return;
  give(v, vertical, slope, reserved, instrument_height, target_height, provisional_elevation,
       spherical, plane, scale);
  *not_found = 0;
}

// The angle may come from any source of hori_get, the distance only from a record between the two
// points, in either order. Result 0 means both were found, 1 the angle alone, 2 the distance alone
// and 9 neither; an output that was not found is left unchanged.
void RDB_HORI_KYORI_GET(HK_NAMES names, RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle,
                        double* horizontal_angle, double* horizontal_distance, int32_t* result) {
  const bool has_angle =
      hori_get(angle, names.instrument, names.backsight, names.sighted, horizontal_angle);
  const std::string i = point_key(names.instrument), s = point_key(names.sighted);
  DistanceValues v;
  const bool has_distance = kyori_exact(dist, i + s, &v) || kyori_exact(dist, s + i, &v);
  if (has_distance) {
    double h;
    // 0 stands for no spherical distance, the value kyori_put_observation gives a new record.
    if (v.spherical == 0) {
      h = horizontal_of(v.slope, packed_to_rad(v.vertical));
    } else {
      // The same product as the plane distance in give.
      h = v.spherical * v.scale;
    }
    // Rounds both kinds to three decimals, so 98.4808 is returned as 98.481.
    MAR_RTN(3, 1, &h);
    *horizontal_distance = h;
  }
  *result = has_angle ? (has_distance ? 0 : 1) : (has_distance ? 2 : 9);
}

}  // extern "C"
