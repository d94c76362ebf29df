#include "cadlist/soartap.h"

#include <algorithm>

namespace cadlist {

namespace {

bool is_digit(uint8_t b) { return b >= '0' && b <= '9'; }

// One run of a text: its bytes and whether they are digits.
struct Run {
  std::string_view bytes;
  bool digits = false;
};

// The run that starts at `at`; `at` moves past it. A lead byte takes its
// trail byte with it (a lead byte at the end stands alone).
Run next_run(std::string_view t, size_t& at) {
  size_t start = at;
  bool digits = is_digit(uint8_t(t[at]));
  while (at < t.size()) {
    uint8_t b = uint8_t(t[at]);
    if (is_digit(b) != digits) break;
    at += (!digits && ISKANJI(b) && at + 1 < t.size()) ? 2 : 1;
  }
  return {t.substr(start, at - start), digits};
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Digit runs: by value (leading zeros dropped, then the longer number is the
// greater, then byte order), on equal values the shorter run first.
int compare_digits(std::string_view a, std::string_view b) {
  std::string_view va = a.substr(std::min(a.find_first_not_of('0'), a.size()));
  std::string_view vb = b.substr(std::min(b.find_first_not_of('0'), b.size()));
  if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
  if (int c = sign(va.compare(vb))) return c;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace

bool ISKANJI(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

int SEARCH_DIGIT(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t b = uint8_t(text[i]);
    if (ISKANJI(b)) {
      ++i;  // its trail byte is no digit of the text
      continue;
    }
    if (is_digit(b)) return int(i) + 1;
  }
  return -1;
}

int SEARCH_NONDIGIT(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (!is_digit(uint8_t(text[i]))) return int(i) + 1;
  return int(text.size()) + 1;
}

int32_t STR_INT(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  while (at < text.size() && text[at] == '0') ++at;
  bool negative = at < text.size() && text[at] == '-';
  uint32_t value = 0;
  for (; at < text.size(); ++at)
    if (is_digit(uint8_t(text[at]))) value = value * 10u + uint32_t(text[at] - '0');
  return int32_t(negative ? 0u - value : value);
}

void CUT_FLN(std::string& text) { text.erase(0, std::min(text.find_first_not_of(' '), text.size())); }

void CUT_FLN_0(std::string& text) { text.erase(0, std::min(text.find_first_not_of('0'), text.size())); }

int SORT_EX(std::string_view a, std::string_view b) {
  size_t ia = 0, ib = 0;
  while (ia < a.size() && ib < b.size()) {
    Run ra = next_run(a, ia);
    Run rb = next_run(b, ib);
    int c = 0;
    if (ra.digits && rb.digits)
      c = compare_digits(ra.bytes, rb.bytes);
    else if (ra.digits != rb.digits)
      c = ra.digits ? 1 : -1;  // the other characters before the digits
    else
      c = sign(ra.bytes.compare(rb.bytes));  // byte order (unsigned in std::char_traits<char>)
    if (c) return c;
  }
  if (ia < a.size()) return 1;
  if (ib < b.size()) return -1;
  return 0;
}

}  // namespace cadlist
