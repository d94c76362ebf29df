// Angle units and rounding of the road programs.
//
// Packed angle: a real DDDMMSS.s (123 deg 45 min 30.5 sec is 1234530.5),
// signed like the angle. Rounding takes a digit count n (0..9 decimals; for
// the angle routines a negative n rounds the seconds to a multiple of |n|
// seconds, -60 to whole minutes) and a mode:
//   0 half up (a remainder from about 0.4955 counts as a half)
//   1 cut off (only a remainder of about 0.985 rounds up); a result is
//     then raised by 1E-8 (0 stays 0)
//   2 round up (a remainder below about 0.095 counts as zero)
//   3 half to even
//   4 cut off, a remainder above 0.95 rounds up
//   5 half up to a multiple of 5 units of the last kept digit
// MAR0REA decides on the remainder with integer thresholds (strict),
// MAR0LREA with a tolerance relative to the magnitude (loose). The whole
// part and the kept decimals come back as magnitudes (ip, fp). A digit
// count outside 0..9, a mode above 5, a value that is not finite or whose
// whole part does not fit 31 bits leave the value as it is and give ip and
// fp 0.
//
// Texts are length-prefixed (length byte first) in buffers of 31 bytes:
// always 30 characters, blank-filled on the right. The degrees, minutes and
// seconds of ANGPR are separated by the byte 0xB0.
//
// These are the road programs' own routines, apart from Y4APPKIT's exports
// of similar names (which number their modes 1 to 6 and round otherwise);
// the conversions and the finishing step of the texts are Y4APPKIT's.
#pragma once

#include <cstdint>

namespace road {

inline constexpr uint8_t kAngleSeparator = 0xB0;

double DMS0SEC(double packed);   // packed angle -> seconds
double SEC0DMS(double seconds);  // seconds -> packed angle
void DEG0DMS(double& v);         // decimal degrees -> packed angle
void DMS0DEG(double& v);         // packed angle -> decimal degrees
void RAD0DEG(double& v);
void DEG0RAD(double& v);

void MAR0REA(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp);
void MAR0LREA(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp);
// Rounds the seconds of a packed angle; ip comes back packed (DDDMMSS), fp
// the decimals of the seconds (0 when n < 0).
void MAR0ANG(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp);
// n >= 0: MAR0REA (MARLRTN: MAR0LREA) on v; n < 0: MAR0ANG on v.
void MAR0RTN(int32_t n, uint8_t mode, double& v);
void MARLRTN(int32_t n, uint8_t mode, double& v);

// Completes a number text (the whole part on entry): decimals, sign, blanks
// before it up to `width` (the width of the whole part with its sign),
// blanks after it up to 30 characters.
void FMSUB(double& v, int32_t& width, int32_t& n, int32_t& fp, uint8_t* text);
// Rounds v by MAR0REA and formats it.
void FMPR(double v, int32_t width, int32_t n, uint8_t mode, uint8_t* text);
// Rounds an angle (radians) by MAR0ANG and formats it as degrees, minutes
// and seconds; `width` counts the bytes of the whole part with separators
// and sign.
void ANGPR(double a, int32_t width, int32_t n, uint8_t mode, uint8_t* text);

}  // namespace road
