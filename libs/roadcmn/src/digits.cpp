// The decimal-text rules of the road library's text conversions.
#include "digits.h"

#include <cstdint>
#include <string_view>

namespace road {

int32_t integer_of(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  uint32_t value = 0, m = 1;
  for (size_t i = s.size(); i-- > 0;) {
    value += (static_cast<uint32_t>(static_cast<uint8_t>(s[i])) - 48u) * m;
    m *= 10u;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

double real_of(std::string_view s) {
  const size_t k = s.find('.');
  if (k == std::string_view::npos) return integer_of(s);
  const int32_t ip = integer_of(s.substr(0, k));
  const std::string_view f = s.substr(k + 1);
  double scale = 1.0;
  for (size_t i = 0; i < f.size(); ++i) scale *= 10.0;
  const double fraction = static_cast<double>(integer_of(f)) / scale;
  // The sign is the text's, so "-0.5" (whole part 0) stays negative.
  const bool negative = !s.empty() && s.front() == '-';
  return negative ? ip - fraction : ip + fraction;
}

}  // namespace road
