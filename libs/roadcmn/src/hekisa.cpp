// Module HEKISA: integers and the one- or two-character code letters of the
// packed rows of the road field-book tables.
#include <string>

#include "qcore/text.h"
#include "roadcmn/utl.h"

namespace road {
namespace {

// The letter of 0..35; 0 for another value.
char letter(int32_t d) {
  if (d >= 0 && d <= 9) return static_cast<char>('0' + d);
  if (d >= 10 && d <= 35) return static_cast<char>('A' + d - 10);
  return 0;
}

}  // namespace

void INT_TO_HEX_TABLE(int32_t d, uint8_t* s) {
  if (s == nullptr) return;
  const char c = letter(d);
  qor::pstr_set(s, c != 0 ? std::string(1, c) : std::string());
}

void INT_TO_HEX(int32_t n, uint8_t* s) {
  if (s == nullptr) return;
  if (n < 0 || n > 359) {
    qor::pstr_set(s, "");
    return;
  }
  std::string t(1, letter(n % 10));
  if (n / 10 >= 1) t.insert(0, 1, letter(n / 10));
  qor::pstr_set(s, t);
}

void HEX_TO_INT_TABLE(int32_t& n, char c) {
  const int32_t v = (c >= '0' && c <= '9') ? c - '0' : static_cast<uint8_t>(c) - 'A' + 10;
  n = static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(v));
}

void HEX_TO_INT(int32_t& n, const uint8_t* s) {
  n = 0;
  if (s == nullptr) return;
  const std::string_view t = qor::pstr_view(s);
  for (size_t i = 0; i < t.size() && i < 80; ++i) {
    if (t[i] == ' ') continue;
    n = static_cast<int32_t>(static_cast<uint32_t>(n) * 10u);
    HEX_TO_INT_TABLE(n, t[i]);
  }
}

}  // namespace road
