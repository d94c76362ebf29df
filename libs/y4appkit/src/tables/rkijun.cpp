// Observations of a set-up at a reference point (module RKIJUN): the two
// horizontal angles and the distance record of an instrument / back-sight /
// sighted triple in the angle and distance tables, read through the
// eccentric-point mapping and written under the names as given.
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "tables/hen_chk.h"
#include "tables/obs_internal.h"
#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/survey.h"

using namespace appkit::obs;

namespace {

// Field numbers count from 1, so kAAttr comes out as 6. The first three fields are the point
// numbers that make up the key.
enum AngleField { kAInst = 1, kABack, kASight, kAAngle, kACorrected, kAAttr };
// Fields 4 to 10 have no names here and are used as plain numbers: 4 goes with kSlope, and 5 to 10
// go with kInstH to kCorrected in order.
enum DistField { kDInst = 1, kDSight, kDVert };

// Positions in a distance record of 8 reals.
enum Rec8 { kSlope, kVert, kInstH, kTargetH, kProv, kSpher, kScale, kCorrected };

// Every function of the module works on these two blocks, so a seek in one call moves the position
// another call left behind. A change must follow the read of its own record directly.
struct Module {
  RDB_TABLE_BLOCK dist{}, angle{};
};
Module m;

std::string name_of(const uint8_t* p) { return appkit::text_upto(p, 40); }
std::string key_of(const std::string& name) { return point_key(qor::PStr(name).raw()); }

// A name that is empty stands for point 0.
std::string or_zero(const uint8_t* p) {
  // The text has the same form as a real point name, so it passes through the name mapping and
  // key_of like any other.
  std::string n = name_of(p);
  return n.empty() ? std::string("     0#") : n;
}

// A field that can't be read counts as 0, so callers can't tell it from a stored 0.
double real_or_zero(RDB_TABLE_BLOCK* b, const uint8_t* rec, int32_t field) {
  double v = 0;
  return get_real(b, rec, field, &v) == RDB_OK ? v : 0.0;
}

double norm(double rad) {
  RAD_NORM(&rad);
  return rad;
}

// kUnreadable is kept apart from kMissing because the angle search goes on to its next way only
// when no record exists.
enum Lookup { kRead, kUnreadable, kMissing };

// The record under an exact key.
Lookup look_up(RDB_TABLE_BLOCK* b, const std::string& key, uint8_t* rec) {
  if (!seek(b, key)) return kMissing;
  int32_t st = -1;
  RDB_GET(b, rec, &st);
  return st == RDB_OK ? kRead : kUnreadable;
}

// 0 read; 1 missing, and 1 as well for a record that is there but cannot
// be read, so that its zeros are never taken for a reading.
int32_t read_exact(RDB_TABLE_BLOCK* b, const std::string& key, uint8_t* rec) {
  return look_up(b, key, rec) == kRead ? 0 : 1;
}

// The distance record of a key, the vertical angle in radians (a zenith
// angle turned into an elevation when `zenith`); zeros when not read.
int32_t read_distance(const std::string& key, bool zenith, double* r) {
  // The zeros go in before the lookup, so a caller that gets 1 still holds a defined record.
  for (int i = 0; i < 8; ++i) r[i] = 0;
  uint8_t rec[kRdbRecordBytes];
  if (read_exact(&m.dist, key, rec) != 0) return 1;
  double v = packed_to_rad(real_or_zero(&m.dist, rec, kDVert));
  // The turn is its own inverse: a zenith angle of 80 degrees gives an elevation of 10, and 10
  // gives 80 again. The same formula therefore serves the write in RKIJUN_LNG_WRITE.
  if (zenith) v = y4appkit::kHalfPi - v;
  r[kVert] = v;
  r[kSlope] = real_or_zero(&m.dist, rec, 4);
  // Field 5 lands in r[2] and field 10 in r[7]; field 8 is thus kSpher and field 9 kScale.
  // write_distance uses the same mapping and must change together with this line.
  for (int f = 5; f <= 10; ++f) r[kInstH + (f - 5)] = real_or_zero(&m.dist, rec, f);
  return 0;
}

// Changes or adds the distance record of two names as given; the vertical
// angle is already packed.
int32_t write_distance(const std::string& instrument, const std::string& sighted,
                       double packed_vertical, const double* r) {
  const std::string i = key_of(instrument), s = key_of(sighted);
  // The first function fills the readings; the second sets the point numbers, which only a record
  // being added needs. The numbers come from the same key parts that form the index key, so record
  // and key agree.
  return upsert(
      &m.dist, i + s,
      [&](uint8_t* rec) {
        put_real(&m.dist, rec, kDVert, packed_vertical);
        put_real(&m.dist, rec, 4, r[kSlope]);
        for (int f = 5; f <= 10; ++f) put_real(&m.dist, rec, f, r[kInstH + (f - 5)]);
      },
      [&](uint8_t* rec) {
        put_int(&m.dist, rec, kDInst, point_number(i));
        put_int(&m.dist, rec, kDSight, point_number(s));
      });
}

int32_t write_angles(const std::string& instrument, const std::string& backsight,
                     const std::string& sighted, double horizontal, double corrected) {
  const std::string i = key_of(instrument), b = key_of(backsight), s = key_of(sighted);
  // Callers pass radians, while the table holds packed angles; the conversion belongs here and in
  // the reads, nowhere between.
  const double h = rad_to_packed(horizontal), c = rad_to_packed(corrected);
  return upsert(
      &m.angle, i + b + s,
      [&](uint8_t* rec) {
        put_real(&m.angle, rec, kAAngle, h);
        put_real(&m.angle, rec, kACorrected, c);
      },
      [&](uint8_t* rec) {
        put_int(&m.angle, rec, kAInst, point_number(i));
        put_int(&m.angle, rec, kABack, point_number(b));
        put_int(&m.angle, rec, kASight, point_number(s));
        // The blank attribute is set only for a new record, so changing the angles leaves an
        // attribute already stored as it was.
        put_text(&m.angle, rec, kAAttr, "    ");
      });
}

// The first result that is not 0: a write that failed is never hidden by
// one that followed it.
int32_t first_failure(int32_t a, int32_t b) { return a != 0 ? a : b; }

}  // namespace

extern "C" {

// Must run before any search or write: the searches need the mapping table as well as the two
// observation tables. END_KIJUN_RDB closes both sets.
void STT_KIJUN_RDB(void) {
  appkit::HENSIN_TBL_OPEN();
  RDB_HORI_KYORI_OPEN(&m.dist, &m.angle);
}

void END_KIJUN_RDB(void) {
  appkit::HENSIN_TBL_CLOSE();
  RDB_HORI_KYORI_CLOSE(&m.dist, &m.angle);
}

// Tries three ways in turn: the triple itself, the triple with back-sight and sighted point
// exchanged, and the difference of two directions from the instrument. Only the last clears
// stored. When nothing is found stored is still true, so result has to be looked at first.
void RKIJUN_ANG_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* corrected,
                      bool* stored, int32_t* result) {
  *stored = true;
  *result = 0;
  *horizontal = *corrected = 0;
  const appkit::HensinNames n =
      appkit::HENSIN_TEN_CHK(name_of(instrument), name_of(backsight), name_of(sighted));
  const std::string i = key_of(n.angle_instrument), b = key_of(n.angle_backsight),
                    s = key_of(n.angle_sighted);
  uint8_t rec[kRdbRecordBytes];
  // The observation itself.
  Lookup at = look_up(&m.angle, i + b + s, rec);
  // A record that exists but can't be read ends the search with 1; no angle is derived in its
  // place.
  if (at != kMissing) {
    if (at == kRead) {
      *horizontal = packed_to_rad(real_or_zero(&m.angle, rec, kAAngle));
      *corrected = packed_to_rad(real_or_zero(&m.angle, rec, kACorrected));
    }
    *result = at == kRead ? 0 : 1;
    return;
  }
  // Observed the other way round.
  at = look_up(&m.angle, i + s + b, rec);
  // Exchanging the two points reverses the sense of the angle, so a stored 90 degrees is handed
  // out as 270.
  if (at != kMissing) {
    if (at == kRead) {
      *horizontal = norm(y4appkit::kTwoPi - packed_to_rad(real_or_zero(&m.angle, rec, kAAngle)));
      *corrected =
          norm(y4appkit::kTwoPi - packed_to_rad(real_or_zero(&m.angle, rec, kACorrected)));
    }
    *result = at == kRead ? 0 : 1;
    return;
  }
  // From the instrument's directions to the two points.
  *result = 1;
  constexpr double kUnset = 0.00001;  // four decimals never hold it
  double to_s = kUnset, to_b = kUnset, cor_s = kUnset, cor_b = kUnset;
  const int32_t in = point_number(i), bn = point_number(b), sn = point_number(s);
  // The instrument's key followed by blanks is only a starting place for the walk. The result of
  // the seek is ignored because an exact match isn't needed; the check of the instrument number
  // below decides what belongs.
  seek(&m.angle, i + std::string(10, ' '));
  int32_t st = -1;
  for (RDB_SK2(&m.angle, 0, &st); st == RDB_OK; RDB_SKP(&m.angle, &st)) {
    RDB_GET(&m.angle, rec, &st);
    if (st != RDB_OK) break;
    int32_t f1 = -1, f3 = -1;
    get_int(&m.angle, rec, kAInst, &f1);
    // Records come in key order with the instrument first, so the first other instrument ends the
    // walk.
    if (f1 != in) break;
    get_int(&m.angle, rec, kASight, &f3);
    if (f3 == sn) {
      to_s = real_or_zero(&m.angle, rec, kAAngle);
      cor_s = real_or_zero(&m.angle, rec, kACorrected);
    }
    // A separate test, not an else, because sighted point and back-sight may be the same point. If
    // several records match, the last one in key order counts.
    if (f3 == bn) {
      to_b = real_or_zero(&m.angle, rec, kAAngle);
      cor_b = real_or_zero(&m.angle, rec, kACorrected);
    }
  }
  // One direction alone gives no angle, so both must have been met. With 30 degrees to the sighted
  // point and 350 to the back-sight the difference is -320, which norm brings back into the
  // circle.
  if (to_s == kUnset || to_b == kUnset) return;
  *horizontal = norm(packed_to_rad(to_s) - packed_to_rad(to_b));
  // A corrected value of 0 means there is none. If both lack one, the result has none either.
  if (cor_s == 0 && cor_b == 0) {
    *corrected = 0;
  } else {
    // With only one corrected direction, the other falls back on its observed value; subtracting a
    // bare 0 would give a meaningless angle. The values are still packed here, like those they
    // replace.
    if (cor_s == 0) cor_s = to_s;
    if (cor_b == 0) cor_b = to_b;
    *corrected = norm(packed_to_rad(cor_s) - packed_to_rad(cor_b));
  }
  *stored = false;
  *result = 0;
}

void RKIJUN_ANG_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double corrected,
                      int32_t* result) {
  *result = write_angles(name_of(instrument), name_of(backsight), name_of(sighted), horizontal,
                         corrected);
}

void RKIJUN_LNG_SERCH(const uint8_t* instrument, const uint8_t* sighted, uint8_t mode,
                      double* record8, int32_t* result) {
  *result = read_distance(key_of(name_of(instrument)) + key_of(name_of(sighted)), mode == 2,
                          record8);
}

void RKIJUN_LNG_WRITE(const uint8_t* instrument, const uint8_t* sighted, uint8_t mode,
                      const double* record8, int32_t* result) {
  *result = 0;
  // A record with neither a vertical angle nor a kSpher value is skipped with result 0, so 0
  // doesn't prove that something was written. The test looks at the angle before it is turned.
  if (record8[kVert] == 0 && record8[kSpher] == 0) return;
  double v = record8[kVert];
  if (mode == 2) v = y4appkit::kHalfPi - v;
  *result = write_distance(name_of(instrument), name_of(sighted), rad_to_packed(v), record8);
}

void RKIJUN_KYO_SERCH(const uint8_t* instrument, const uint8_t* sighted, double* record8,
                      int32_t* result) {
  // A distance has no back-sight, so that name is left empty for the mapping.
  const appkit::HensinNames n = appkit::HENSIN_TEN_CHK(name_of(instrument), {}, name_of(sighted));
  *result = read_distance(key_of(n.distance_instrument) + key_of(n.distance_sighted), false,
                          record8);
}

void RKIJUN_KYO_WRITE(const uint8_t* instrument, const uint8_t* sighted,
                      const double* record8, int32_t* result) {
  *result = write_distance(name_of(instrument), name_of(sighted),
                           rad_to_packed(record8[kVert]), record8);
}

void RKIJUN_ALL_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* corrected,
                      double* record8, int32_t* result) {
  bool stored = false;
  int32_t angle = 0, distance = 0;
  RKIJUN_ANG_SERCH(instrument, backsight, sighted, horizontal, corrected, &stored, &angle);
  // Runs even when the angle failed, so record8 is set in every case. An angle failure gives 2
  // whatever the distance did; 1 means only the distance is missing.
  RKIJUN_KYO_SERCH(instrument, sighted, record8, &distance);
  *result = angle != 0 ? 2 : distance != 0 ? 1 : 0;
}

void RKIJUN_ALL_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double corrected,
                      const double* record8, int32_t* result) {
  int32_t angle = 0, distance = 0;
  RKIJUN_ANG_WRITE(instrument, backsight, sighted, horizontal, corrected, &angle);
  // The distance is written even if the angle write failed, so an error can leave one of the two
  // stored.
  RKIJUN_KYO_WRITE(instrument, sighted, record8, &distance);
  *result = first_failure(angle, distance);
}

void RKIJUN_HEI_SERCH(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double* horizontal, double* plane,
                      int32_t* result) {
  const qor::PStr i(or_zero(instrument)), b(or_zero(backsight)), s(or_zero(sighted));
  double corrected = 0;
  bool stored = false;
  int32_t angle = 0;
  RKIJUN_ANG_SERCH(i.raw(), b.raw(), s.raw(), horizontal, &corrected, &stored, &angle);
  const appkit::HensinNames n = appkit::HENSIN_TEN_CHK(i.str(), b.str(), s.str());
  uint8_t rec[kRdbRecordBytes];
  *plane = 0;
  const bool found =
      read_exact(&m.dist, key_of(n.distance_instrument) + key_of(n.distance_sighted), rec) == 0;
  if (found) {
    *plane = real_or_zero(&m.dist, rec, 8);
    const double scale = real_or_zero(&m.dist, rec, 9);
    // The stored distance is multiplied by its scale: 100 with 0.9999 gives 99.99. A scale of 0
    // means none is set and leaves the distance alone.
    if (scale != 0) *plane *= scale;
  }
  *result = angle != 0 ? 2 : found ? 0 : 1;
}

void RKIJUN_HEI_WRITE(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* sighted, double horizontal, double plane,
                      int32_t* result) {
  const qor::PStr i(or_zero(instrument)), b(or_zero(backsight)), s(or_zero(sighted));
  double h = 0, corrected = 0;
  bool stored = false;
  int32_t found = 0;
  // Fetches the corrected angle before the write below, which would otherwise replace it with 0. A
  // failed search is no error here; corrected is then 0.
  RKIJUN_ANG_SERCH(i.raw(), b.raw(), s.raw(), &h, &corrected, &stored, &found);
  *result = write_angles(i.str(), b.str(), s.str(), horizontal, corrected);
  const std::string key = key_of(i.str()) + key_of(s.str());
  if (seek(&m.dist, key)) {
    uint8_t rec[kRdbRecordBytes];
    // Starts as a failure, so a record that was found but can't be read is reported and not
    // overwritten.
    int32_t st = RDB_DELETED;
    if (read_found(&m.dist, key, rec)) {
      double p = plane;
      const double scale = real_or_zero(&m.dist, rec, 9);
      // Undoes the scaling of RKIJUN_HEI_SERCH, so that 99.99 with a scale of 0.9999 is stored as
      // 100 and reads back as 99.99.
      if (scale != 0) p /= scale;
      MAR_RTN(3, 1, &p);
      put_real(&m.dist, rec, 8, p);
      RDB_CHG(&m.dist, rec, &st);
    }
    *result = first_failure(*result, st);
    return;
  }
  double p = plane;
  MAR_RTN(3, 1, &p);
  // With a vertical angle of 0 the slope equals the plane distance, so both places get p. The
  // scale stays 0, so the value reads back unscaled.
  const double r[8] = {p, 0, 0, 0, 0, p, 0, 0};
  int32_t written = 0;
  RKIJUN_KYO_WRITE(i.raw(), s.raw(), r, &written);
  *result = first_failure(*result, written);
}

// The caller gets copies as of this moment; later moves or a close through the module's own blocks
// don't show in them.
void RETURN_CTL_BLK(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle) {
  std::memcpy(dist, &m.dist, sizeof m.dist);
  std::memcpy(angle, &m.angle, sizeof m.angle);
}

}  // extern "C"
