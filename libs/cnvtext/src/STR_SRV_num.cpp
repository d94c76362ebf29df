// Number texts of the converter: rounding to decimals, fixed-point texts
// of lengths and angles, and numbers read back from texts.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cnvtext/cnvtext.h"
#include "text_internal.h"

namespace {

// Decimals beyond these give powers of ten a 32-bit integer cannot hold.
constexpr int kMaxDecimals = 9;

std::string decimal(double whole) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

// The whole text (blanks removed) as a number; false when it is not one.
bool read_number(const uint8_t* strg, bool integer, double& value) {
  qor::PStr text(cnvtext::arg(strg, 80));
  SPACE_DEL(text.raw());
  const std::string s = text.str();
  if (s.empty()) return false;
  const char* allowed = integer ? "+-0123456789" : "+-0123456789.eE";
  if (s.find_first_not_of(allowed) != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  if (integer) {
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<double>(v);
  } else {
    value = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != 0 || !std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t EXP10(int16_t n) {
  const double v = std::round(std::exp(n * 2.302585092994046));
  return v >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(v);
}

void MARUME_LONGREAL(int16_t marume, int16_t syou, double* object) {
  if (!object || !std::isfinite(*object)) return;
  syou = static_cast<int16_t>(std::clamp<int>(syou, 0, kMaxDecimals));
  const double whole = std::trunc(*object);
  const double scaled = (*object - whole) * EXP10(syou);
  // 1 truncates; every other method rounds (halves away from zero).
  const double kept = marume == 1 ? std::trunc(scaled) : std::round(scaled);
  *object = kept / EXP10(syou) + whole;
}

void REAL_TO_STR(int16_t marume, int16_t syou, double object, uint8_t* make_str) {
  if (!make_str) return;
  if (!std::isfinite(object)) object = 0;
  syou = static_cast<int16_t>(std::clamp<int>(syou, 0, kMaxDecimals));
  MARUME_LONGREAL(marume, syou, &object);
  const bool negative = !(object >= 0.0);
  object = std::fabs(object);
  const double whole = std::trunc(object);
  const int16_t wsyou = std::max<int16_t>(6, syou);
  double frac = std::trunc((object - whole) * EXP10(wsyou));
  if (wsyou > syou) frac = std::round(frac / EXP10(static_cast<int16_t>(wsyou - syou)));
  std::string s = negative ? "-" : "";
  s += decimal(whole);
  if (syou > 0) {
    std::string f = decimal(frac);
    if (f.size() < static_cast<size_t>(syou)) f.insert(0, syou - f.size(), '0');
    s += "." + f;
  }
  cnvtext::put(make_str, s, 80);
}

void ANG_TO_STR(double rel, int16_t syo, uint8_t* moj) {
  if (!moj) return;
  if (!std::isfinite(rel)) rel = 0;
  const bool negative = rel < 0.0;
  rel = std::fabs(rel);
  const double whole = std::trunc(rel);
  rel -= whole;
  std::string digits;
  for (int k = 0; k < std::min<int>(syo, 80); ++k) {
    rel *= 10;
    const double d = std::min(std::trunc(rel), 9.0);
    rel -= d;
    digits += static_cast<char>('0' + static_cast<int>(d));
  }
  std::string s = negative ? "-" : "";
  s += decimal(whole);
  if (syo > 0) s += "." + digits;
  cnvtext::put(moj, s, 80);
}

int32_t VALINT32(const uint8_t* strg) {
  double v = 0;
  return strg && read_number(strg, true, v) ? static_cast<int32_t>(v) : 0;
}

int16_t VALINT(const uint8_t* strg) { return static_cast<int16_t>(VALINT32(strg)); }

double VALREAL(const uint8_t* strg) {
  double v = 0;
  return strg && read_number(strg, false, v) ? v : 0.0;
}

}  // extern "C"

namespace cnvtext {

bool read_real(std::string_view text, double& value) {
  value = 0.0;
  const qor::PStr field(text.substr(0, 80));
  return read_number(&field.len, false, value);
}

}  // namespace cnvtext
