// STRSRV: cutting, padding, trimming and number texts for the windows and
// services of the drafting-standard check.
#include "strsrv.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "qcore/text.h"

namespace {

// The head of `s` of at most n bytes that ends on a character boundary;
// a text that ends in a lone lead byte loses it.
std::string strcut(const std::string& s, int32_t n) {
  const int32_t len = static_cast<int32_t>(s.size());
  int32_t i = 0;
  // Steps over whole characters, so a two-byte character at the limit carries i one past n or past
  // the end of the text.
  while (i < len && i < n) {
    ++i;
    if (ISZENKAKULEFT(static_cast<uint8_t>(s[i - 1]))) ++i;
  }
  // Only a two-byte character can overshoot, so going back two drops exactly that one: two of them
  // with n = 3 give i = 4, then 2. A negative n also lands here and yields an empty text.
  if (i > n || i > len) i -= 2;
  if (i <= 0) return {};
  return s.substr(0, i);
}

}  // namespace

extern "C" {

void L_STRCUT(uint8_t* result, const uint8_t* text, int32_t n) {
  qor::pstr_set(result, strcut(qor::to_cstr(text), n));
}

void L_STRSET(uint8_t* result, const uint8_t* text, int32_t n) {
  std::string s = strcut(qor::to_cstr(text), n);
  if (n > 255) n = 255;
  while (static_cast<int32_t>(s.size()) < n) s += ' ';
  qor::pstr_set(result, s);
}

void L_STRSET2(uint8_t* result, const uint8_t* text, int32_t n, const uint8_t* fill) {
  std::string s = strcut(qor::to_cstr(text), n);
  std::string f = qor::to_cstr(fill);
  if (f.size() > 80) f.resize(qor::safe_cut(f, 80));
  if (n > 255) n = 255;
  // The fill is appended whole, so the result may pass n: "AB" with n = 5 and fill "xy" becomes
  // "ABxyxy". An empty fill would never end the loop.
  if (!f.empty()) {
    while (static_cast<int32_t>(s.size()) < n && s.size() + f.size() <= 255) s += f;
  }
  qor::pstr_set(result, s);
}

bool LAST_ISSPACE(const uint8_t* text, int32_t n) {
  const std::string_view s = qor::pstr_view(text);
  if (n < 1 || n > static_cast<int32_t>(s.size())) return false;
  if (s[n - 1] != ' ') return false;
  // A byte equal to a blank does not count when it is the second half of a two-byte character, so
  // STRMR cannot split one.
  return qor::byte_kind(s, n - 1) != qor::ByteKind::Trail;
}

void STRMR(uint8_t* text) {
  while (text[0] > 0 && LAST_ISSPACE(text, text[0])) --text[0];
}

int32_t STRTOINT(const uint8_t* text) {
  std::string_view s = qor::pstr_view(text);
  if (s.size() > 80) s = s.substr(0, 80);
  int64_t v = 0;
  bool negative = false;
  // Characters other than digits are skipped and a minus anywhere negates: "1,2-3" gives -123. An
  // empty text gives 0.
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      if (v > INT32_MAX) v %= (int64_t{1} << 32);  // wraps as a 32-bit sum would
    } else if (c == '-') {
      negative = true;
    }
  }
  auto r = static_cast<int32_t>(static_cast<uint32_t>(v));
  return negative ? -r : r;
}

void INTTOSTR(uint8_t* result, int32_t value, int32_t width, uint8_t fill) {
  std::string s = std::to_string(value);
  // The padding goes before the sign: -5 in width 4 with a blank fill gives two blanks and "-5". A
  // number longer than the width is not shortened to it.
  if (width > 80) width = 80;
  while (static_cast<int32_t>(s.size()) < width) s.insert(s.begin(), static_cast<char>(fill));
  qor::pstr_set(result, s, 80);
}

void RELTOSTR(uint8_t* result, double value, int32_t width, int32_t p, uint8_t fill) {
  // p counts the decimal point too, so p = 2 means one decimal and scale 10. With p of 1 or less
  // there is no fraction and the value is rounded to a whole number.
  int64_t scale = 1;
  for (int32_t k = 1; k < p && k < 16; ++k) scale *= 10;
  const double a = std::fabs(value);
  // Grows with the value, so that a half that came out slightly low in binary still rounds up. An
  // exact half goes away from zero: 0.25 with p = 2 gives 0.3.
  const double tolerance = a * 1.0000000000000002e-14 * static_cast<double>(scale);
  double whole = std::floor(a);
  const double frac = (a - whole) * static_cast<double>(scale);
  auto digits = static_cast<int64_t>(frac);
  const double rest = frac - static_cast<double>(digits);
  if (rest > 0.5 - tolerance) ++digits;
  // Carries a fraction that was rounded up to a full unit: 9.96 with p = 2 has digits 10, so whole
  // becomes 10 and digits 0, giving "10.0".
  whole += static_cast<double>(digits / scale);
  digits %= scale;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  std::string s = buf;
  if (value < 0.0) s.insert(s.begin(), '-');
  const int32_t head = width - p > 80 ? 80 : width - p;
  while (static_cast<int32_t>(s.size()) < head) s.insert(s.begin(), static_cast<char>(fill));
  if (p > 1) {
    std::string d = std::to_string(digits);
    while (static_cast<int32_t>(d.size()) < p - 1) d.insert(d.begin(), '0');
    s += '.';
    s += d;
  }
  qor::pstr_set(result, s, 80);
}

}  // extern "C"
