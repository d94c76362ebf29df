// Observation service of the traverse calculations: the field-book reads
// and stores with angles in radians.
#include "survcalc/sttrvlib.h"
#include "y4appkit/obs_keys.h"

using appkit::obs::packed_to_rad;
using appkit::obs::rad_to_packed;

namespace {

using Reader = void (*)(RDB_TABLE_BLOCK*, RDB_TABLE_BLOCK*, const uint8_t*, const uint8_t*,
                        const uint8_t*, int32_t, double*, double*, double*, double*, double*,
                        double*, double*, double*, int32_t*);

// A field-book read, then the found angles to radians: horizontal with
// results 0 and 1, vertical with 0 and 2; an angle not found stays as it was.
void read_radians(Reader read, RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle,
                  const uint8_t* instrument, const uint8_t* backsight, const uint8_t* target,
                  double* horizontal, double* vertical, double* instrument_height,
                  double* target_height, double* slope, double* spherical,
                  double* horizontal_distance, int32_t kind, double* scale, int32_t* result) {
  // The argument order changes here: kind comes after horizontal_distance in this service but
  // directly after target in the field-book readers. Both readers set the result on every path, so
  // it can be tested right after the call.
  read(dist, angle, instrument, backsight, target, kind, horizontal, vertical, instrument_height,
       target_height, slope, spherical, horizontal_distance, scale, result);
  // 123.4530 becomes the radians of 123°45'30". The test matters because a missing angle still
  // holds the caller's own value, which must not be taken for a packed one.
  if (*result == 0 || *result == 1) *horizontal = packed_to_rad(*horizontal);
  // With results 1 and 9 R_YACHO_GET3 has put in its default, 0 or π/2. That is already in
  // radians, so it has to pass unconverted.
  if (*result == 0 || *result == 2) *vertical = packed_to_rad(*vertical);
}

}  // namespace

extern "C" {

void REP_YCHO_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                   const uint8_t* backsight, const uint8_t* target, double* horizontal,
                   double* vertical, double* instrument_height, double* target_height,
                   double* slope, double* spherical, double* horizontal_distance, int32_t kind,
                   double* scale, int32_t* result) {
  // With this reader, outputs of a missing distance keep what the caller passed in.
  read_radians(R_YACHO_GET2, dist, angle, instrument, backsight, target, horizontal, vertical,
               instrument_height, target_height, slope, spherical, horizontal_distance, kind,
               scale, result);
}

void REP_YCHO_DATA3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                    const uint8_t* backsight, const uint8_t* target, double* horizontal,
                    double* vertical, double* instrument_height, double* target_height,
                    double* slope, double* spherical, double* horizontal_distance, int32_t kind,
                    double* scale, int32_t* result) {
  // With this reader a missing distance gives zeros and the default vertical angle, so the
  // caller's former values are lost.
  read_radians(R_YACHO_GET3, dist, angle, instrument, backsight, target, horizontal, vertical,
               instrument_height, target_height, slope, spherical, horizontal_distance, kind,
               scale, result);
}

void ADD_YCHO_DATA3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                    const uint8_t* backsight, const uint8_t* target, double horizontal,
                    double vertical, double instrument_height, double target_height,
                    double slope, double spherical, int32_t unused, double scale,
                    int32_t* result) {
  // The vertical angle moves behind the two heights in this call. All of these are doubles, so a
  // mix-up would compile without a word. Both angles are packed to whole seconds, which means
  // finer fractions do not survive the store.
  R_YACHO_PUT3(dist, angle, instrument, backsight, target, unused, rad_to_packed(horizontal),
               instrument_height, target_height, rad_to_packed(vertical), slope, spherical,
               scale);
  *result = 0;
}

}  // extern "C"
