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
  // The first 80 bytes without their first minus sign.
  field = field.substr(0, 80);
  char kept[80];
  size_t n = 0;
  bool negative = false;
  for (char c : field) {
    if (c == '-' && !negative) negative = true;
    else kept[n++] = c;
  }
  const std::string_view s(kept, n);
  // Each part counts the digits among its first 16 bytes; the fraction
  // keeps 8 of them at the most.
  const size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot), fraction = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
  auto digits = [](std::string_view part, size_t most, size_t& count) {
    count = 0;
    uint64_t v = 0;
    for (char c : part.substr(0, 16)) {
      if (c < '0' || c > '9' || count == most) continue;
      ++count;
      v = v * 10 + static_cast<uint64_t>(c - '0');
      if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
  };
  size_t whole_digits = 0, fraction_digits = 0;
  const int32_t iv = digits(whole, 16, whole_digits);
  const int32_t fv = digits(fraction, 8, fraction_digits);
  double scale = 1.0;
  for (size_t i = 0; i < fraction_digits; ++i) scale = scale * 0.1;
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
