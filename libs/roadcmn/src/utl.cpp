// Module UTL: trimming, decimal texts, tolerant comparisons and the names
// of numbered symbol files.
#include "roadcmn/utl.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "digits.h"
#include "qcore/text.h"

namespace road {
namespace {

std::string_view capped(const uint8_t* s, size_t cap) {
  if (s == nullptr) return {};
  std::string_view v = qor::pstr_view(s);
  return v.substr(0, std::min(v.size(), cap));
}

// TRIM_SPACE, at both ends.
std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void LR_TRM(uint8_t* s) {
  if (s == nullptr) return;
  // The trimmed view still points into s, so it is copied before pstr_set overwrites those bytes.
  const std::string t(trim_blanks(qor::pstr_view(s)));
  qor::pstr_set(s, t);
}

int32_t INTEGER_CHG(const uint8_t* s) { return integer_of(trim_blanks(capped(s, 80))); }

double MOJ_TO_REA(const uint8_t* s) { return real_of(trim_blanks(capped(s, 80))); }

// These tolerances are absolute, whatever the size of the numbers, and a NaN equals nothing,
// itself included.
bool SAME_REA(double a, double b) { return std::fabs(a - b) < 0.00001; }
bool SAME_TL(double a, double b) { return std::fabs(a - b) < 0.001; }
// Only magnitudes count, so 5 and -5 are the same; llabs widens first, so that even the lowest
// int32_t has an absolute value.
bool SAME_INT(int32_t a, int32_t b) { return std::llabs(a) == std::llabs(b); }
bool SAME_CHR(char a, char b) { return a == b; }

void FNM_MAKE(int32_t no, const uint8_t* prefix, uint8_t* fname) {
  if (fname == nullptr) return;
  std::string digits = std::to_string(no);
  while (digits.size() < 3) digits.insert(0, 1, '0');
  // Prefix "ABCDE" and number 7 give "ABCDE007.FIL".
  std::string name(capped(prefix, 16));
  name += digits + ".FIL";
  name.resize(qor::safe_cut(name, 16));
  qor::pstr_set(fname, name);
}

void FNM_NO_GET(const uint8_t* fname, int32_t& no) {
  const std::string_view n = capped(fname, 16);
  // The number is expected in characters 6 to 8, where FNM_MAKE puts it after a five-character
  // prefix: "ABCDE007.FIL" gives 7. The size test keeps substr from throwing on shorter names.
  no = integer_of(trim_blanks(n.size() > 5 ? n.substr(5, 3) : std::string_view()));
}

}  // namespace road
