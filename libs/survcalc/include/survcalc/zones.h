// Zones of the plane rectangular coordinate system and the lines between
// two points (modules CALC_SRV and KYUMENST).
//
// The nineteen zone origins (latitude, longitude in radians), the scale
// factor 0.9999 on the central meridian, and the ellipsoid: Bessel for
// the traverse and radial builds of CALC_ALL_ANGLE, GRS80 for the network
// build and for KYUMEN_ST. A grid line is reduced to the ellipsoid by the
// direction correction t + (x2 − x1)(2·y1 + y2) / (6·T) and the line scale
// factor 0.9999·(1 + (y1² + y1·y2 + y2²) / (6·T)), T = (R0·0.9999)², R0 the
// mean radius of curvature at the zone's origin latitude.
//
// Point names are entity names, length-prefixed texts of up to 40
// characters, looked up as point entities (kind 101) through the entity-
// database block the library keeps (SET_EDB).
#pragma once

#include <cstdint>

extern "C" {

// V = √(1 + e′²·cos²φ) of GRS80.
double FV(double phi);
// Origin latitude and longitude of zone 1 to 19 and R0 = c / V(φ0)² of
// GRS80. Another zone number gives zeros.
void GENTEN_SET(int32_t zone, double* phi0, double* lambda0, double* r0);

// Length and direction from point 1 to point 2 of a zone (GRS80), reduced
// to the ellipsoid. False, with both outputs 0, when the grid length is not
// above 1e-05 m or the zone is not 1 to 19.
bool KYUMEN_ST(int32_t zone, double x1, double y1, double x2, double y2, double* length,
               double* direction);

// Traverse build: plane coordinates (the zone is not used) rounded by the
// coordinate condition when its flag is 1, a stored side of the pair in
// "辺長ＤＢ.DBF" overriding length or direction when above -399, the
// direction rounded by the angle condition, the distance to 3 decimals
// half up. True when both names are point entities with figures; else
// false with both outputs 0.
bool CALC_ALL_ANGLE(int32_t zone, int32_t unused, const uint8_t* name_a, const uint8_t* name_b,
                    uint8_t coord_flag, int32_t coord_digits, uint8_t coord_method,
                    int32_t angle_digits, uint8_t angle_method, int32_t distance_digits,
                    uint8_t distance_method, double* distance, double* direction);
// Radial build: zones 1 to 19 reduce (Bessel), 0 works on the plane; a
// stored value of -399 and above overrides; no direction rounding.
bool CALC_ALL_ANGLE_RDL(int32_t zone, int32_t unused, const uint8_t* name_a,
                        const uint8_t* name_b, uint8_t coord_flag, int32_t coord_digits,
                        uint8_t coord_method, int32_t unused2, int32_t unused3, double* distance,
                        double* direction);
// Network build: zone -1 works on the plane with coordinates rounded by
// the digits and method, 1 to 19 reduce (GRS80); no stored override; the
// direction rounded to whole seconds half up.
bool CALC_ALL_ANGLE_NET(int32_t zone, int32_t unused, const uint8_t* name_a,
                        const uint8_t* name_b, uint8_t unused_flag, int32_t coord_digits,
                        uint8_t coord_method, int32_t unused2, int32_t unused3,
                        double* distance, double* direction);

}  // extern "C"
