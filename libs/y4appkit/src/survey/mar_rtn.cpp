// Degrees-minutes-seconds conversions, rounding by digit count and method,
// and the text forms of rounded numbers and angles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {
namespace {

constexpr double kPow10[10] = {1.0,      10.0,      100.0,      1000.0,      10000.0,
                               100000.0, 1000000.0, 10000000.0, 100000000.0, 1000000000.0};
constexpr int64_t kPow10i[10] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

// Largest magnitude whose whole part fits the 32-bit results.
constexpr double kWholeLimit = 2147483648.0;

constexpr size_t kTextCap = 30;

}  // namespace

// Representation nudge before methods 1, 4, 5 and 6: a step of 1e-(17-d)
// away from zero, d being 1 + the digits of the integer nearest |x|.
void CHOSEI_SET(double& x) {
  const double k = std::nearbyint(std::fabs(x));
  int d = 1;
  if (k >= 1.0) {
    d = 2;
    double lim = 10.0;
    while (d < 11 && k >= lim) {
      ++d;
      lim *= 10.0;
    }
  }
  double c = 1.0;
  for (int i = 0; i < 17 - d; ++i) c = c / 10.0;
  x = x >= 0 ? x + c : x - c;
}

// Nudge before method 2: 3e-max(8, N+1) away from zero.
void CHOSEI_SET2(int32_t digits, double& x) {
  const int times = std::max<int32_t>(8, digits + 1);
  double c = 3.0;
  for (int i = 0; i < times; ++i) c = c / 10.0;
  x = x >= 0 ? x + c : x - c;
}

}  // namespace y4appkit

using namespace y4appkit;

extern "C" {

double DMS0SEC(double p) {
  const double a = std::fabs(p);
  const int64_t t = trunc64(a / 100.0);
  const double s = a - 100.0 * static_cast<double>(t);
  const double r = s + 60.0 * static_cast<double>(t % 100) + 3600.0 * static_cast<double>(t / 100);
  return p < 0 ? -r : r;
}

double SEC0DMS(double s) {
  double a = std::fabs(s);
  int64_t m = trunc64(a / 60.0);
  a = a - 60.0 * static_cast<double>(m);
  if (a > 60.0) {
    m = m + 1;
    a = 0.0;
  }
  const double r = a + 100.0 * static_cast<double>(m % 60) + 10000.0 * static_cast<double>(m / 60);
  return s < 0 ? -r : r;
}

// Seconds that fall short of a full minute by no more than the rounding
// tolerance (a degree value a bit below 90 from a radian angle) are carried,
// so the packed form never shows 60 seconds.
void DEG_DMS(double* angle) {
  double s = *angle * 3600.0;
  const double a = std::fabs(s);
  const double in_minute = a - 60.0 * static_cast<double>(trunc64(a / 60.0));
  if (in_minute < 60.0 && 60.0 - in_minute <= a * kRoundTol) {
    const double carried = a - in_minute + 60.0;
    s = s < 0 ? -carried : carried;
  }
  *angle = SEC0DMS(s);
}
void DMS_DEG(double* angle) { *angle = DMS0SEC(*angle) / 3600.0; }
void RAD_DEG(double* angle) { *angle = *angle * 180.0 / kPi; }
void DEG_RAD(double* angle) { *angle = *angle * kPi / 180.0; }

// Rounds *value to `digits` decimals by `method`. A digit count outside 0..9,
// a method outside 1..6, a value that is not finite or whose whole part does
// not fit 32 bits are caller errors: the value is left as it is and the
// split results are 0.
void MAR0REA(int32_t digits, uint8_t method, double* value, int32_t* whole_out,
             int32_t* decimals_out) {
  double x = *value;
  if (digits < 0 || digits > 9 || method < 1 || method > 6 || !std::isfinite(x)) {
    *whole_out = 0;
    *decimals_out = 0;
    return;
  }
  const double p = kPow10[digits];
  const int64_t pi = kPow10i[digits];
  if (method == 2)
    CHOSEI_SET2(digits, x);
  else if (method != 3)
    CHOSEI_SET(x);
  if (method == 6) x = x / 5.0;

  double a = std::fabs(x);
  if (!(a < kWholeLimit)) {
    *whole_out = 0;
    *decimals_out = 0;
    return;
  }
  const double e = a * kRoundTol * p;
  int64_t whole = static_cast<int64_t>(a);
  a = p * (a - static_cast<double>(whole));
  int64_t dec = static_cast<int64_t>(a);
  const double r = a - static_cast<double>(dec);

  bool up = false;
  switch (method) {
    case 1:
    case 6: up = r > 0.5 - e; break;
    case 2: up = r > 1.0 - e; break;
    case 3: up = r > e; break;
    case 4:
      if (r > 0.5 + e)
        up = true;
      else if (r > 0.5 - e)
        up = ((digits == 0 ? whole : dec) % 2) != 0;
      break;
    case 5: up = r > 0.95 - e; break;
  }
  if (up) {
    if (method == 4 && digits == 0)
      whole = whole + 1;
    else
      dec = dec + 1;
  }
  if (method == 6) {
    whole = 5 * whole;
    dec = 5 * dec;
  }
  whole = whole + dec / pi;
  dec = dec % pi;

  double res = static_cast<double>(whole) + static_cast<double>(dec) * (1.0 / p);
  if (x < 0) res = -res;
  *value = res;
  *whole_out = static_cast<int32_t>(whole);
  *decimals_out = static_cast<int32_t>(dec);
}

}  // extern "C"

namespace y4appkit {

// MAR0ANG with the packed integer wide enough for any angle whose seconds
// fit 32 bits: an angle sum of a 2000-point parcel (359,640 degrees) packs
// to 3,596,400,000.
void mar0ang_wide(int32_t digits, uint8_t method, double* packed, int64_t* whole_out,
                  int32_t* decimals_out) {
  if (digits > 9 || method < 1 || method > 6 || !std::isfinite(*packed)) {
    *whole_out = 0;  // caller error: the angle is left as it is
    *decimals_out = 0;
    return;
  }
  double s = DMS0SEC(*packed);
  int32_t w32 = 0, d = 0;
  int64_t w = 0;
  if (digits >= 0) {
    MAR0REA(digits, method, &s, &w32, &d);
    w = w32;
  } else {
    const int64_t k = -static_cast<int64_t>(digits);
    s = s / static_cast<double>(k);
    MAR0REA(0, method, &s, &w32, &d);
    w = w32 * k;
    s = s * static_cast<double>(k);
  }
  *packed = SEC0DMS(s);
  const int64_t m = w / 60;
  *whole_out = 10000 * (m / 60) + 100 * (m % 60) + (w % 60);
  *decimals_out = d;
}

}  // namespace y4appkit

extern "C" {

// Rounds the seconds of a packed angle; *whole comes back as the packed
// integer DDDMMSS and *decimals as the decimals of the seconds.
void MAR0ANG(int32_t digits, uint8_t method, double* packed, int32_t* whole_out,
             int32_t* decimals_out) {
  int64_t w = 0;
  mar0ang_wide(digits, method, packed, &w, decimals_out);
  *whole_out = static_cast<int32_t>(w);
}

void MAR_RTN(int32_t digits, uint8_t method, double* value) {
  int32_t w = 0, d = 0;
  if (digits >= 0)
    MAR0REA(digits, method, value, &w, &d);
  else
    MAR0ANG(digits, method, value, &w, &d);
}

// Finishing step of the number texts: decimals, sign, alignment to the
// width of the integer part, blanks up to 30 characters.
void FMSUB(double* value, int32_t* width, int32_t* digits, int32_t* decimals, uint8_t* text) {
  std::string t(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], kTextCap));
  int64_t pad = static_cast<int64_t>(*width) - static_cast<int64_t>(t.size());
  if (*digits > 0) {
    std::string ds = std::to_string(*decimals);
    const size_t n = std::min<size_t>(static_cast<size_t>(*digits), kTextCap);
    if (ds.size() < n) ds.insert(0, n - ds.size(), '0');
    t += '.';
    t += ds;
  }
  if (*value < 0) {
    t.insert(0, 1, '-');
    pad = pad - 1;
  }
  if (pad > 0) t.insert(0, static_cast<size_t>(std::min<int64_t>(pad, kTextCap)), ' ');
  if (t.size() < kTextCap) t.append(kTextCap - t.size(), ' ');
  t.resize(kTextCap);
  text[0] = static_cast<uint8_t>(kTextCap);
  std::memcpy(text + 1, t.data(), kTextCap);
}

void FMPR(double value, int32_t width, int32_t digits, uint8_t method, uint8_t* text) {
  int32_t whole = 0, dec = 0;
  MAR0REA(digits, method, &value, &whole, &dec);
  const std::string t = std::to_string(whole);
  text[0] = static_cast<uint8_t>(t.size());
  std::memcpy(text + 1, t.data(), t.size());
  FMSUB(&value, &width, &digits, &dec, text);
}

void ANGPR(double angle, int32_t width, int32_t digits, uint8_t method, uint8_t* text) {
  double packed = angle;
  RAD_DEG(&packed);
  DEG_DMS(&packed);
  int64_t whole = 0;
  int32_t dec = 0;
  mar0ang_wide(digits, method, &packed, &whole, &dec);
  std::string t = std::to_string(whole % 100);
  if (t.size() == 1) t.insert(0, 1, '0');
  whole = whole / 100;
  t = std::to_string(whole % 100) + "-" + t;
  if (t.size() == 4) t.insert(0, 1, '0');
  t = std::to_string(whole / 100) + "-" + t;
  text[0] = static_cast<uint8_t>(t.size());
  std::memcpy(text + 1, t.data(), t.size());
  FMSUB(&packed, &width, &digits, &dec, text);
}

}  // extern "C"
