// Rounding of lengths, levels and angles, and their texts.
#include "roadcmn/angles.h"

#include <cmath>
#include <string>

#include "qcore/text.h"
#include "y4appkit/survey.h"

namespace road {
namespace {

// The double one unit in the last place above the nearest to 1.0E-14.
constexpr double kTolerance = 1.0000000000000002E-14;
// The double one unit in the last place above the nearest to 0.95.
constexpr double kMode4Limit = 0.9500000000000001;
constexpr double kWholeLimit = 2147483648.0;

// The decision of the strict test: true when the kept decimals go up. In
// mode 3 a half goes to the even neighbour of the last kept digit (of the
// whole part when n = 0).
bool strict_up(uint8_t mode, int32_t n, double r, int64_t ip, int64_t fp) {
  switch (mode) {
    case 0:
    case 5: return std::round(r * 1000.0) >= 496.0;
    case 1: return std::round(r * 100.0) >= 99.0;
    case 2: return std::round(r * 100.0) >= 10.0;
    case 3: {
      const double q = std::round(r * 1000.0);
      if (q > 501.0) return true;
      if (q >= 500.0) return ((n == 0 ? ip : fp) % 2) != 0;
      return false;
    }
    default: return false;
  }
}

bool loose_up(uint8_t mode, int32_t n, double r, double eps, int64_t ip, int64_t fp) {
  switch (mode) {
    case 0:
    case 5: return r > 0.5 - eps;
    case 1: return r > 1.0 - eps;
    case 2: return r > 0.1 - eps;
    case 3: {
      const double q = std::round(r * 1000.0);
      if (q > 501.0) return true;
      if (q >= 499.0) return ((n == 0 ? ip : fp) % 2) != 0;
      return false;
    }
    default: return false;
  }
}

void round_value(bool loose, int32_t n, uint8_t mode, double& v, int32_t& ip_out,
                 int32_t& fp_out) {
  ip_out = 0;
  fp_out = 0;
  if (n < 0 || n > 9 || mode > 5 || !std::isfinite(v)) return;
  int64_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  double x = v;
  if (mode == 5) x = x / 5.0;
  double a = std::fabs(x);
  if (!(a < kWholeLimit)) return;
  const double eps = a * kTolerance * static_cast<double>(p);
  int64_t ip = static_cast<int64_t>(a);
  a = (a - static_cast<double>(ip)) * static_cast<double>(p);
  int64_t fp = static_cast<int64_t>(a);
  const double r = a - static_cast<double>(fp);

  bool up = false;
  if (mode == 4)
    up = r > kMode4Limit - eps;
  else
    up = loose ? loose_up(mode, n, r, eps, ip, fp) : strict_up(mode, n, r, ip, fp);
  if (up) {
    if (mode == 3 && n == 0)
      ++ip;
    else
      ++fp;
  }
  if (mode == 5) {
    ip *= 5;
    fp *= 5;
  }
  ip += fp / p;
  fp %= p;
  double w = static_cast<double>(ip) + static_cast<double>(fp) * (1.0 / static_cast<double>(p));
  if (mode == 1 && n != 0) w = w < 1.0E-8 ? 0.0 : w + 1.0E-8;
  v = x < 0 ? -w : w;
  ip_out = static_cast<int32_t>(ip);
  fp_out = static_cast<int32_t>(fp);
}

}  // namespace

double DMS0SEC(double packed) { return ::DMS0SEC(packed); }
double SEC0DMS(double seconds) { return ::SEC0DMS(seconds); }
void DEG0DMS(double& v) { ::DEG_DMS(&v); }
void DMS0DEG(double& v) { ::DMS_DEG(&v); }
void RAD0DEG(double& v) { ::RAD_DEG(&v); }
void DEG0RAD(double& v) { ::DEG_RAD(&v); }

void MAR0REA(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp) {
  round_value(false, n, mode, v, ip, fp);
}

void MAR0LREA(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp) {
  round_value(true, n, mode, v, ip, fp);
}

void MAR0ANG(int32_t n, uint8_t mode, double& v, int32_t& ip, int32_t& fp) {
  ip = 0;
  fp = 0;
  if (n > 9 || n < -3600 || mode > 5 || !std::isfinite(v)) return;
  double s = DMS0SEC(v);
  int64_t whole = 0;
  int32_t w = 0, d = 0;
  if (n >= 0) {
    MAR0REA(n, mode, s, w, d);
    whole = w;
  } else {
    const int32_t m = -n;
    s = s / m;
    MAR0REA(0, mode, s, w, d);
    whole = static_cast<int64_t>(w) * m;
    s = s * m;
    d = 0;
  }
  v = SEC0DMS(s);
  const int64_t sec = whole % 60, min = (whole / 60) % 60, deg = whole / 3600;
  const int64_t packed = deg * 10000 + min * 100 + sec;
  ip = packed <= INT32_MAX ? static_cast<int32_t>(packed) : 0;
  fp = d;
}

void MAR0RTN(int32_t n, uint8_t mode, double& v) {
  int32_t ip = 0, fp = 0;
  if (n >= 0)
    MAR0REA(n, mode, v, ip, fp);
  else
    MAR0ANG(n, mode, v, ip, fp);
}

void MARLRTN(int32_t n, uint8_t mode, double& v) {
  int32_t ip = 0, fp = 0;
  if (n >= 0)
    MAR0LREA(n, mode, v, ip, fp);
  else
    MAR0ANG(n, mode, v, ip, fp);
}

void FMSUB(double& v, int32_t& width, int32_t& n, int32_t& fp, uint8_t* text) {
  ::FMSUB(&v, &width, &n, &fp, text);
}

void FMPR(double v, int32_t width, int32_t n, uint8_t mode, uint8_t* text) {
  int32_t ip = 0, fp = 0;
  MAR0REA(n, mode, v, ip, fp);
  qor::pstr_set(text, std::to_string(ip), 30);
  FMSUB(v, width, n, fp, text);
}

void ANGPR(double a, int32_t width, int32_t n, uint8_t mode, uint8_t* text) {
  double v = a;
  RAD0DEG(v);
  DEG0DMS(v);
  int32_t ip = 0, fp = 0;
  MAR0ANG(n, mode, v, ip, fp);
  std::string t = std::to_string(ip % 100);
  if (t.size() == 1) t.insert(0, 1, '0');
  t = std::to_string((ip / 100) % 100) + static_cast<char>(kAngleSeparator) + t;
  if (t.size() == 4) t.insert(0, 1, '0');
  t = std::to_string(ip / 10000) + static_cast<char>(kAngleSeparator) + t;
  qor::pstr_set(text, t, 30);
  FMSUB(v, width, n, fp, text);
}

}  // namespace road
