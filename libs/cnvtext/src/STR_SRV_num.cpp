// Number texts of the converter: rounding to decimals, fixed-point texts
// of lengths and angles, and numbers read back from texts.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cnvtext/cnvtext.h"
#include "text_internal.h"

namespace {

// Decimals beyond these give powers of ten a 32-bit integer cannot hold.
constexpr int kMaxDecimals = 9;

// EXP10 of 0..9 (the number texts' test holds them to EXP10's answers).
constexpr std::array<int32_t, kMaxDecimals + 1> kPow10 = {1,      10,      100,      1000,      10000,
                                                         100000, 1000000, 10000000, 100000000, 1000000000};

int32_t pow10_of(int n) { return kPow10[static_cast<size_t>(n)]; }

// The digits of a whole non-negative number ("%.0f").
void append_decimal(std::string& s, double whole) {
  if (whole >= 0.0 && whole < 1e18) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(whole));
    s.append(buf, r.ptr);
    return;
  }
  char buf[400];
  const int n = std::snprintf(buf, sizeof buf, "%.0f", whole);
  s.append(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// What each byte may be in a number text: 0 no part of one, 1 a blank
// (removed), 2 a digit or sign, 3 a point or exponent (reals only).
constexpr std::array<uint8_t, 256> kNumberBytes = [] {
  std::array<uint8_t, 256> t{};
  t[' '] = 1;
  for (const char c : std::string_view("+-0123456789")) t[static_cast<unsigned char>(c)] = 2;
  for (const char c : std::string_view(".eE")) t[static_cast<unsigned char>(c)] = 3;
  return t;
}();

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExact10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal ("-12.375": a minus, digits, a point, digits; no blank,
// plus or exponent) of at most 15 digits, which most numbers of a drawing
// file are: its digits as a whole number over a power of ten, both exact
// in a double, so the one division rounds as the full reading does. False
// for any other text (read in full).
bool plain_decimal(std::string_view s, double& value) {
  const char* p = s.data();
  const char* const end = p + s.size();
  const bool minus = p != end && *p == '-';
  if (minus) ++p;
  if (end - p > 16) return false;  // more than 15 digits and a point
  const char* const first = p;
  const char* point = nullptr;
  uint64_t m = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d <= 9) {
      m = m * 10 + d;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      return false;
    }
  }
  const size_t decimals = point == nullptr ? 0 : static_cast<size_t>(end - point - 1);
  const size_t digits = static_cast<size_t>(end - first) - (point == nullptr ? 0 : 1);
  if (digits == 0 || digits > 15) return false;
  const double v = static_cast<double>(m) / kExact10[decimals];
  value = minus ? -v : v;
  return true;
}

// A plain whole number ("   -128": blanks before it, a minus, at most nine
// digits; nothing after them), which the integers of a drawing file are;
// false for any other text (read in full).
bool plain_integer(std::string_view s, double& value) {
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p != end && *p == ' ') ++p;
  const bool minus = p != end && *p == '-';
  if (minus) ++p;
  if (p == end || end - p > 9) return false;
  int32_t v = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) return false;
    v = v * 10 + static_cast<int32_t>(d);
  }
  value = static_cast<double>(minus ? -v : v);
  return true;
}

// The whole text (blanks removed) as a number; false when it is not one.
// Read without the locale or an allocation, where it lies when it has no
// blank; a real the quick reading cannot settle (out of range, or below
// the normal range) is read by strtod, whose answer counts.
bool read_number(std::string_view text, bool integer, double& value) {
  text = text.substr(0, std::min<size_t>(text.size(), 80));
  if (integer ? plain_integer(text, value) : plain_decimal(text, value)) return true;
  const uint8_t top = integer ? 2 : 3;
  bool blanks = false;
  for (const char c : text) {
    const uint8_t k = kNumberBytes[static_cast<unsigned char>(c)];
    if (k == 0 || k > top) return false;
    blanks = blanks || k == 1;
  }
  char buf[82];
  std::string_view s = text;
  if (blanks) {
    size_t n = 0;
    for (char c : text)
      if (c != ' ') buf[n++] = c;
    s = std::string_view(buf, n);
  }
  if (s.empty()) return false;
  // One leading sign, as strtod and strtoll take it.
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') {
    ++first;
    if (first != last && (*first == '+' || *first == '-')) return false;
  }
  if (integer) {
    long long v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<double>(v);
    return true;
  }
  double v = 0;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc() && r.ptr == last && std::isfinite(v) &&
      (std::fabs(v) >= DBL_MIN || (v == 0 && s.find_first_of("123456789") >= s.find_first_of("eE")))) {
    value = v;
    return true;
  }
  if (s.data() != buf) {
    std::memcpy(buf, s.data(), s.size());
    s = std::string_view(buf, s.size());
  }
  buf[s.size()] = 0;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(buf, &end);
  return errno == 0 && *end == 0 && std::isfinite(value);
}

bool read_number(const uint8_t* strg, bool integer, double& value) {
  return read_number(qor::pstr_view(strg), integer, value);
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
  const double scaled = (*object - whole) * pow10_of(syou);
  // 1 truncates; every other method rounds (halves away from zero).
  const double kept = marume == 1 ? std::trunc(scaled) : std::round(scaled);
  *object = kept / pow10_of(syou) + whole;
}

void REAL_TO_STR(int16_t marume, int16_t syou, double object, uint8_t* make_str) {
  if (!make_str) return;
  std::string s;
  cnvtext::real_text(marume, syou, object, s);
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
  append_decimal(s, whole);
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

namespace {

// The rounded number of REAL_TO_STR in its parts.
struct RealParts {
  bool negative;
  double whole, frac;
  int16_t syou;
};

RealParts real_parts(int16_t marume, int16_t syou, double object) {
  if (!std::isfinite(object)) object = 0;
  syou = static_cast<int16_t>(std::clamp<int>(syou, 0, kMaxDecimals));
  MARUME_LONGREAL(marume, syou, &object);
  const bool negative = !(object >= 0.0);
  object = std::fabs(object);
  const double whole = std::trunc(object);
  const int16_t wsyou = std::max<int16_t>(6, syou);
  double frac = std::trunc((object - whole) * pow10_of(wsyou));
  if (wsyou > syou) frac = std::round(frac / pow10_of(wsyou - syou));
  return {negative, whole, frac, syou};
}

// The common case: a whole part and a fraction that to_chars writes as
// append_decimal does, the fraction's digits after the point padded with
// zeros in front to the decimals. 0 when the parts need the long form.
size_t short_text(const RealParts& r, char* buf) {
  if (!(r.whole < 1e18 && r.frac >= 0.0 && r.frac < 1e18)) return 0;
  char* p = buf;
  if (r.negative) *p++ = '-';
  p = std::to_chars(p, buf + 24, static_cast<uint64_t>(r.whole)).ptr;
  if (r.syou > 0) {
    *p++ = '.';
    char digits[24];
    const char* e = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(r.frac)).ptr;
    const size_t n = static_cast<size_t>(e - digits);
    for (size_t k = n; k < static_cast<size_t>(r.syou); ++k) *p++ = '0';
    std::memcpy(p, digits, n);
    p += n;
  }
  return static_cast<size_t>(p - buf);
}

}  // namespace

size_t real_chars(int16_t marume, int16_t syou, double object, char* buf) {
  return short_text(real_parts(marume, syou, object), buf);
}

void real_text(int16_t marume, int16_t syou, double object, std::string& out) {
  const RealParts r = real_parts(marume, syou, object);
  char buf[kRealChars];
  if (const size_t n = short_text(r, buf)) {
    out.assign(buf, n);
    return;
  }
  std::string& s = out;
  s.clear();
  if (r.negative) s += '-';
  append_decimal(s, r.whole);
  if (r.syou > 0) {
    s += '.';
    const size_t at = s.size();
    append_decimal(s, r.frac);
    const size_t digits = s.size() - at;
    if (digits < static_cast<size_t>(r.syou)) s.insert(at, r.syou - digits, '0');
  }
}

bool read_real(std::string_view text, double& value) {
  value = 0.0;
  return read_number(text, false, value);
}

bool read_int(std::string_view text, int32_t& value) {
  double v = 0;
  const bool ok = read_number(text, true, v);
  value = ok ? static_cast<int32_t>(v) : 0;
  return ok;
}

}  // namespace cnvtext
