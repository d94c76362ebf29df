// Numbers of the host's command line and message files, read whole: a value
// with anything after it, or one that does not fit where it goes, is refused
// rather than cut.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qorhost {

struct Integer {
  int64_t value = 0;
  bool hex = false;  // written as "0x..." (a bit pattern, never signed)
};

// A decimal integer with an optional sign, or with `allow_hex` also "0x"
// and hexadecimal digits. Nothing else may follow; nullopt when the text is
// not such a number or does not fit in 64 bits.
inline std::optional<Integer> read_integer(std::string_view s, bool allow_hex) {
  Integer r;
  if (allow_hex && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size() || v > static_cast<uint64_t>(INT64_MAX))
      return std::nullopt;
    r.value = static_cast<int64_t>(v);
    r.hex = true;
    return r;
  }
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // from_chars takes no sign of its own here: "--1" and "+-1" stay malformed.
  if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
  if (v > limit) return std::nullopt;
  r.value = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return r;
}

// A decimal integer from lo to hi; false with the reason in `why` ("not "
// followed by `kind`, or the range).
inline bool read_in_range(std::string_view v, int64_t lo, int64_t hi, int64_t& out, std::string& why,
                          const char* kind = "a number") {
  auto n = read_integer(v, false);
  if (!n) {
    why = std::string("not ") + kind;
    return false;
  }
  if (n->value < lo || n->value > hi) {
    why = "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    return false;
  }
  out = n->value;
  return true;
}

}  // namespace qorhost
