// Text field conversions of the SIMA reader (module MOJSRV).
#include "sima/text.h"

#include <limits>

#include "qcore/text.h"

namespace sima {

namespace {

// The bit pattern 3FF0000000000001: the double just above 1.
constexpr double kOneUp = 0x1.0000000000001p+0;

// Digits as a 32-bit value; past 32 bits the magnitude stays at the largest.
uint32_t digits_value(std::string_view digits) {
  uint64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  }
  return static_cast<uint32_t>(v);
}

}  // namespace

void STRML(std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.erase(0, i);
}

void STRMR(std::string& text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  text.resize(n);
}

int32_t STRINT(std::string_view text) {
  bool negative = text.find('-') != std::string_view::npos;
  auto v = static_cast<int32_t>(digits_value(text));
  return negative ? -v : v;
}

void ST_CLEAN(std::string& text) {
  if (text.size() > 16) text.resize(16);
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  text = out;
}

double STRREL(std::string_view field) {
  std::string s(field.substr(0, 80));
  bool negative = false;
  if (size_t m = s.find('-'); m != std::string::npos) {
    negative = true;
    s.erase(m, 1);
  }
  std::string whole, fraction;
  size_t dot = s.find('.');
  if (dot == std::string::npos) {
    whole = s.substr(0, 16);
  } else if (dot == 0) {
    fraction = s.substr(1);
  } else {
    whole = s.substr(0, dot);
    fraction = s.substr(dot + 1);
  }
  ST_CLEAN(whole);
  ST_CLEAN(fraction);
  if (fraction.size() > 8) fraction.resize(8);
  auto iv = static_cast<int32_t>(digits_value(whole));
  auto fv = static_cast<int32_t>(digits_value(fraction));
  double scale = 1.0;
  for (size_t i = 0; i < fraction.size(); ++i) scale = scale * 0.1;
  double r = iv * kOneUp + fv * scale;
  return negative ? -r : r;
}

void STRCUT(std::string& text, size_t width) {
  if (text.size() <= width) return;
  size_t pos = 0;  // bytes taken
  while (pos < width) {
    ++pos;
    if (qor::is_lead(static_cast<uint8_t>(text[pos - 1]), qor::LeadSet::Cp932)) ++pos;
  }
  if (pos > width) pos -= 2;
  text.resize(pos);
}

}  // namespace sima
