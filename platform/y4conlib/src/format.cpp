// Texts of values as the console shows and reads them.
#include <cmath>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "y4conlib/console.h"

namespace qor::con {

namespace {

// Turns integers, reals and angles into padded text for the console and reads typed angles back.
// The formatters round first, build the digits and pad on the left through right_align, which
// leaves a text that is too long uncut. parse_dms goes the other way and gives radians, the unit
// format_dms takes.
std::string right_align(std::string s, int width) {
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

bool all_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string format_int(int32_t value, int width) {
  return right_align(std::to_string(value), width);
}

std::string format_real(double value, int places, int decimals) {
  // decimals counts the point as well as the digits: places 3 and decimals 4 give three digits in
  // a width of 7, so 1.5 becomes "  1.500".
  int d = decimals > 1 ? decimals - 1 : 0;
  if (d > 15) d = 15;
  double p = std::pow(10.0, d);
  double r = std::round(value * p) / p;  // half away from zero
  if (r == 0) r = 0;                      // no "-0.000"
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, r);
  int width = places > 0 ? places + (decimals > 0 ? decimals : 0) : 0;
  return right_align(buf, width);
}

std::string format_dms(double radians, int width, int decimals, DmsForm form) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  double deg = radians * 180.0 / M_PI;
  if (form != DmsForm::Signed) {
    // fmod keeps the sign of its argument, so -90 degrees needs the added turn to become 270.
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360.0;
  }
  bool neg = deg < 0;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Rounding to the smallest shown unit comes before the split, so a carry reaches minutes and
  // degrees: 59.96 seconds with one decimal is 600 units, shown as 1 minute 00.0.
  long long units = std::llround(std::fabs(deg) * 3600.0 * static_cast<double>(scale));
  long long d = units / (3600 * scale);
  long long rem = units % (3600 * scale);
  long long m = rem / (60 * scale);
  long long s = rem % (60 * scale);
  // Rounding can lift an angle just below a full turn to 360, which is shown as 0.
  if (form != DmsForm::Signed && d >= 360) d -= 360;
  if (units == 0) neg = false;
  char buf[200];
  if (decimals > 0)
    std::snprintf(buf, sizeof buf, "%s%lld\x81\x8B%02lld'%02lld.%0*lld", neg ? "-" : "", d, m,
                  s / scale, decimals, s % scale);
  else
    std::snprintf(buf, sizeof buf, "%s%lld\x81\x8B%02lld'%02lld", neg ? "-" : "", d, m, s);
  return right_align(buf, width);
}

bool parse_dms(std::string_view text, double& radians) {
  std::string_view t = trim(text);
  bool neg = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  size_t dot = t.find('.');
  std::string_view ip = t.substr(0, dot);
  std::string frac = dot == std::string_view::npos ? std::string() : std::string(t.substr(dot + 1));
  if (ip.empty() && frac.empty()) return false;
  if (!all_digits(ip) || !all_digits(frac) || ip.size() > 6) return false;
  while (frac.size() < 4) frac += '0';
  // The digits after the point are MMSS, then decimals of a second: 12.3 is padded to 3000 and
  // means 12 degrees 30 minutes, and 12.30455 has 45.5 seconds.
  int mm = (frac[0] - '0') * 10 + (frac[1] - '0');
  double ss = (frac[2] - '0') * 10 + (frac[3] - '0');
  double f = 0.1;
  for (size_t i = 4; i < frac.size(); ++i, f /= 10) ss += (frac[i] - '0') * f;
  if (mm >= 60 || ss >= 60) return false;
  double deg = (ip.empty() ? 0 : std::stod(std::string(ip))) + mm / 60.0 + ss / 3600.0;
  radians = (neg ? -deg : deg) * M_PI / 180.0;
  return true;
}

}  // namespace qor::con
