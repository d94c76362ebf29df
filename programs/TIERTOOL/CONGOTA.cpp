// CONGOTA: an angle in radians as degrees-minutes-seconds text, the form in
// which the layer table shows a layer's rotation.
#include "congota.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cnvtext/cnvtext.h"  // EXP10
#include "qcore/text.h"

namespace {

constexpr double kFullTurnSeconds = 1296000.0;
constexpr char kSeparator = '\xB0';  // the half-width prolonged-sound mark

// Two digits at least, after the separator.
void DMSSTR_CONCAT_SUB(std::string& text, int64_t value) {
  std::string v = std::to_string(value);
  if (v.size() == 1) v.insert(0, 1, '0');
  text += kSeparator;
  text += v;
}

}  // namespace

extern "C" {

int32_t KIRIAGECHK(double x) { return x != 0.0 ? 1 : 0; }

double MARUME(double value, int32_t n, int32_t /*kind*/) {
  const double e = EXP10(static_cast<int16_t>(n));
  const double a = std::fabs(value);
  const double t = a * 1e-13 * e;
  double i = std::trunc(a);
  double r = (a - i) * e;
  double k = std::trunc(r);
  r -= k;
  if (r > 0.5 - t) k += 1;  // half up, with a tolerance below the half
  i += std::floor(k / e);
  k = std::fmod(k, e);
  const double result = i + k * (1.0 / e);
  return value < 0 ? -result : result;
}

void STR_DMS(double angle, int32_t width, int32_t digits, int32_t kind, uint8_t* text) {
  if (!text) return;
  double s = angle * 180.0 / M_PI * 60.0 * 60.0;
  if (!std::isfinite(s)) s = 0;
  if (digits > 1) s = MARUME(s, digits - 1, kind);
  int sign = 1;
  if (s < 0) {
    sign = -1;
    s = -s;
  }
  // At most four degree digits, three after a minus: whole turns come off.
  int64_t d = static_cast<int64_t>(s / 3600.0);
  while (d > 9999 || (sign == -1 && d > 999)) {
    s -= kFullTurnSeconds;
    d = static_cast<int64_t>(s / 3600.0);
  }
  std::string out = std::to_string(d);
  s -= static_cast<double>(d) * 3600.0;
  const int64_t m = static_cast<int64_t>(s / 60.0);
  DMSSTR_CONCAT_SUB(out, m);
  s -= static_cast<double>(m) * 60.0;
  const int64_t c = static_cast<int64_t>(s);
  DMSSTR_CONCAT_SUB(out, c);
  int64_t f = 0;
  if (digits > 1) {
    f = std::llround((s - static_cast<double>(c)) * EXP10(static_cast<int16_t>(digits - 1)));
    std::string fs = std::to_string(f);
    if (fs.size() < size_t(digits - 1)) fs.insert(0, size_t(digits - 1) - fs.size(), '0');
    out += '.';
    out += fs;
  }
  // An angle that rounds to zero never shows a minus.
  if (sign == -1 && d + m + c + f != 0) out.insert(0, 1, '-');
  // Blanks in front up to the field length (the text holds 80 bytes).
  const int64_t field = std::min<int64_t>(int64_t(width) + digits, 80);
  if (field > int64_t(out.size())) out.insert(0, size_t(field) - out.size(), ' ');
  qor::pstr_set(text, out, 80);
}

}  // extern "C"
