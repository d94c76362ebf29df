// Module MOJSRV: fixed-width text columns and number texts of the field
// books' lists.
#include "entities/mojsrv.h"

#include <cstring>
#include <string>

#include "entities/enames_internal.h"
#include "qcore/text.h"
#include "y4appkit/survey.h"

namespace appkit::mojsrv {

namespace {

// Converts between length-prefixed texts and std::string to lay out list columns. A routine reads
// its text with in(), shapes it as a string and writes it with out(), which stores at most the
// given cap plus a length byte, so a destination needs 81 bytes, or 41 for ENM_FORMAT. Cuts in
// these helpers respect double-byte characters, and widths are clamped to 0-80 by width_of.
constexpr size_t kText = 80;
constexpr auto kLead = qor::LeadSet::Wide;

std::string cut_to(std::string s, size_t n) {
  if (s.size() > n) {
    std::string out;
    for (size_t i = 0; i < s.size() && i < n;) {
      if (qor::is_lead(uint8_t(s[i]), kLead)) {
        // With n = 4 and a text of one single and two double bytes, the second pair would need
        // bytes 4 and 5; it is skipped and the resize below fills byte 4 with a blank.
        if (i + 1 < n && i + 1 < s.size()) out.append(s, i, 2);
        i += 2;
      } else {
        out += s[i++];
      }
    }
    s = std::move(out);
  }
  s.resize(n, ' ');
  return s;
}

std::string in(const uint8_t* s, size_t cap) {
  std::string_view v = qor::pstr_view(s);
  return std::string(v.substr(0, qor::safe_cut(v, cap, kLead)));
}

void out(uint8_t* dst, const std::string& s, size_t cap) {
  std::string_view v = s;
  v = v.substr(0, qor::safe_cut(v, cap, kLead));
  dst[0] = uint8_t(v.size());
  std::memcpy(dst + 1, v.data(), v.size());
}

size_t width_of(int32_t n) { return n < 0 ? 0 : n > int32_t(kText) ? kText : size_t(n); }

}  // namespace

bool ST_ZENKAKU(uint8_t c) { return qor::is_lead(c, kLead); }

void STR_CUT(int32_t n, uint8_t* s) { out(s, cut_to(in(s, 255), width_of(n)), kText); }

void STR_FOM(int32_t n, uint8_t* s) { STR_CUT(n, s); }

// "    12#AB" becomes "   12:AB" and is padded to 16. A name without "#" is not shown at all: five
// blanks and a colon stand in its place.
void ENM_FORMAT(uint8_t* s) {
  std::string t = in(s, 40);
  size_t hash = qor::find_single(t, '#', 0, kLead);
  if (hash == std::string::npos) {
    t = "     :";
  } else {
    t[hash] = ':';
    if (hash != 0) t.erase(0, ST_ZENKAKU(uint8_t(t[0])) ? 2 : 1);
  }
  out(s, cut_to(t, 16), 40);
}

int32_t STRINT(const uint8_t* s) {
  std::string t = in(s, kText);
  uint32_t v = 0;  // 32 bits, wrapping as the original's integer did
  bool negative = false;
  // Characters other than digits and "-" are skipped, so "12.5" gives 125 and "1-2-3" gives 123,
  // the two signs cancelling.
  for (char c : t) {
    if (c == '-') negative = !negative;
    else if (c >= '0' && c <= '9') v = v * 10 + uint32_t(c - '0');
  }
  return int32_t(negative ? 0u - v : v);
}

void INTSTR(int32_t v, int32_t w, uint8_t* s) {
  std::string t = std::to_string(v);
  // w is a minimum: 12345 in width 3 keeps its five digits.
  if (t.size() < width_of(w)) t.insert(0, width_of(w) - t.size(), ' ');
  out(s, t, kText);
}

void RELSTR(double x, int32_t w, int32_t d, uint8_t* s) {
  MAR_RTN(d, 5, &x);
  uint8_t t[256] = {};
  FMPR(x, w, d - 1, 1, t);
  std::string r(qor::pstr_view(t));
  r.append(20, ' ');
  const int64_t n = int64_t(w) + d;
  // The sum is taken in 64 bits so that it cannot overflow; a negative total gives an empty text
  // and one above 80 is held at 80.
  r.resize(n < 0 ? 0 : size_t(std::min<int64_t>(n, int64_t(kText))));
  out(s, r, kText);
}

void ANG_FORMAT(double a, uint8_t* s) {
  // Shifts D.MMSS to whole DDMMSS, so 12.3045 becomes 123045, which is rounded before the
  // conversion to radians that ANGPR receives.
  double v = a * 10000.0;
  MAR_RTN(0, 1, &v);
  DMS_DEG(&v);
  DEG_RAD(&v);
  uint8_t t[256] = {};
  ANGPR(v, 4, 0, 1, t);
  std::string r(qor::pstr_view(t));
  // Starts at 1 so that a leading minus sign is kept as the sign.
  for (size_t i = 1; i < r.size(); ++i)
    if (r[i] == '-') r[i] = char(0xB0);
  r = std::string(qor::trim_right(r));
  if (r.size() < 10) r.insert(0, 10 - r.size(), ' ');
  out(s, r, kText);
}

}  // namespace appkit::mojsrv
