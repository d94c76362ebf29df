// Column texts of the list and field-book programs (one core for every
// build; see fieldbook/columns.h).
#include "fieldbook/columns.h"

#include <algorithm>
#include <cmath>

#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/survey.h"

namespace fieldbook {

namespace {

// Turns names, integers, reals and angles into column texts whose widths are counted in bytes.
// Texts are padded behind and numbers in front, and results are held to kColumnCap or kNameCap. A
// wide character takes two bytes, so ZEN_CUT asks ZEN_CUT_CHK whether a cut would split one, while
// ST_CUT cuts at the plain byte position.
bool lead(uint8_t b) { return qor::is_lead(b, qor::LeadSet::Wide); }

// A zero or negative width becomes 0 before the cast, which would otherwise turn it into a huge
// size.
size_t width_of(int32_t width, size_t cap = kColumnCap) {
  return width <= 0 ? 0 : std::min(size_t(width), cap);
}

void cap(std::string& text, size_t limit = kColumnCap) {
  if (text.size() > limit) text.resize(limit);
}

// A text already longer than the width is not cut to it, just to the cap.
void pad_front(std::string& text, int32_t width) {
  const size_t w = width_of(width);
  if (text.size() < w) text.insert(0, w - text.size(), ' ');
  cap(text);
}

void trim_right(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

std::string pstr_text(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

}  // namespace

// Walks character by character and tells whether byte n ends one. For two wide characters, n = 2
// stops at p = 3 and is true; n = 3 jumps to p = 5 and is false. An empty text gives false.
bool ZEN_CUT_CHK(std::string_view text, int32_t n) {
  if (text.empty()) return false;
  int64_t p = 1;
  while (p <= n) {
    const size_t at = size_t(p - 1);
    p += at < text.size() && lead(uint8_t(text[at])) ? 2 : 1;
  }
  return p == int64_t(n) + 1;
}

void ST_FORM(std::string& text, int32_t width) {
  cap(text);
  const size_t w = width_of(width);
  if (text.size() < w) text.append(w - text.size(), ' ');
}

void ST_CUT(std::string& text, int32_t width) {
  const size_t w = width_of(width);
  if (text.size() > w) text.resize(w);
  else ST_FORM(text, width);
}

void ZEN_CUT(std::string& text, int32_t width) {
  const size_t w = width_of(width);
  if (text.size() <= w) {
    ST_FORM(text, width);
  } else if (ZEN_CUT_CHK(text, int32_t(w))) {
    text.resize(w);
  } else {
    // The split character is dropped whole and a blank keeps the width: three wide characters cut
    // to 5 leave two of them and a blank.
    text.resize(w == 0 ? 0 : w - 1);
    if (w > 0) text += ' ';
  }
}

void SPACE_CUT(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

void ENM_FORM(std::string& name, int32_t width) {
  cap(name, kNameCap);
  // The first byte must go before the colon is set, since position 5 is counted in the shortened
  // name: "A00012-XYZ" becomes "00012:XYZ".
  if (!name.empty()) name.erase(0, 1);
  if (name.size() >= 6) name[5] = ':';
  const size_t w = width_of(width, kNameCap);
  ST_FORM(name, int32_t(w));
  ZEN_CUT(name, int32_t(w));
  cap(name, kNameCap);
}

void ENM_FORM2(std::string_view name, int32_t width, std::string& text) {
  const qor::PStr enm(name.substr(0, kNameCap));
  int32_t number = 0;
  GET_NO_FM_ENAME(enm.raw(), &number);
  uint8_t part[256] = {};
  GET_NM_FM_ENAME(enm.raw(), part);
  std::string digits;
  INT_STR(IntCut::PadOnly, number, 5, digits);
  std::string fitted = pstr_text(part);
  ZEN_CUT(fitted, width);
  // Number 12 and name "AB" at width 8 give "   12(AB      )".
  text = digits + "(" + fitted + ")";
  cap(text);
}

void INT_STR(IntCut cut, int32_t value, int32_t width, std::string& text) {
  text = std::to_string(value);
  pad_front(text, width);
  // PadAndCut keeps the leading digits, so 123456 at width 5 becomes "12345"; PadOnly leaves all
  // six.
  if (cut == IntCut::PadAndCut && text.size() > width_of(width)) text.resize(width_of(width));
}

void REL_STR(double value, int32_t width, int32_t decimals, uint8_t method, std::string& text) {
  uint8_t buf[256] = {};
  FMPR(value, width, decimals, method, buf);
  text = pstr_text(buf);
  trim_right(text);
  pad_front(text, width + decimals);
}

namespace {

// ANGPR of the angle's size (the sign is each caller's own), trailing
// blanks removed and the separators turned into blanks.
std::string dms_fields(double angle, int32_t width, int32_t decimals, uint8_t method) {
  uint8_t buf[256] = {};
  ANGPR(std::fabs(angle), width, decimals, method, buf);
  std::string t = pstr_text(buf);
  trim_right(t);
  std::replace(t.begin(), t.end(), '-', ' ');
  return t;
}

}  // namespace

void ANG_STR2(double angle, int32_t width, int32_t decimals, uint8_t method, std::string& text) {
  text = dms_fields(angle, width, decimals, method);
  pad_front(text, width + decimals);
}

void ANG_STR3(double angle, int32_t width, int32_t decimals, uint8_t method, std::string& text) {
  // Rounded before the sign is read, so a small negative angle that rounds to zero gets no minus.
  ANG_MAR(decimals, method, &angle);
  const bool negative = angle < 0.0;
  text = dms_fields(angle, width, decimals, method);
  // Leading blanks go first so that the minus stands directly before the first digit.
  SPACE_CUT(text);
  if (negative) text.insert(0, 1, '-');
  pad_front(text, width + decimals);
}

}  // namespace fieldbook
