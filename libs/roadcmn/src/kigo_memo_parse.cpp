// Module FMEM_PUT's parser: memo texts read back into symbol parameters,
// only within the text given (a malformed number, an over-long text or an
// unknown code gives no symbol).
#include <cstring>
#include <string>
#include <string_view>

#include "kigo_memo_parse.h"
#include "kigo_text.h"
#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "roadcmn/utl.h"

namespace road {

namespace {

// Takes a memo text apart into a symbol code, up to four numbers and a character. parse_memo
// clears the values, cuts the code off the front with take_code, looks it up, and lets bunkai read
// the rest according to the form of that code. The helpers eat what they read from the front of
// the string, so each step starts where the one before stopped. The public calls wrap the same
// helpers for length-prefixed strings.
bool digit(char c) { return c >= '0' && c <= '9'; }
bool num_char(char c) { return digit(c) || c == '.'; }

// The code off the front of a text (see STR_TO_CODE).
std::string take_code(std::string& text) {
  std::string code;
  if (text.size() >= 1 && text.size() <= 3) {
    // A text of up to three characters is taken whole as the code, without the upper-casing that
    // longer texts get.
    code = text;
  } else if (text.size() >= 4) {
    code = qor::upper_sjis(text.substr(0, 4), qor::LeadSet::Wide);
    auto marker = [](char c) { return c == '&' || c == '.' || digit(c); };
    // Digits, points and '&' end the code, tested from the fourth character back: "HB12" gives
    // "HB" and leaves "12", while "HBR5" gives "HBR" and leaves "5".
    if (marker(code[3])) {
      code.erase(3);
      if (marker(code[2])) code.erase(2);
    }
    // PM and LM codes have two characters whatever follows them, and RM codes at most three, so
    // "PMAB" leaves "AB" as text.
    if (code.rfind("PM", 0) == 0 || code.rfind("LM", 0) == 0) code.resize(2);
    else if (code.rfind("RM", 0) == 0) code.resize(code.size() >= 3 ? 3 : 2);
  }
  text.erase(0, std::min(code.size(), text.size()));
  return code;
}

float take_number(std::string& text) {
  if (text.empty() || !num_char(text[0])) return 0;
  size_t n = 0;
  while (n < text.size() && num_char(text[n])) ++n;
  uint8_t buf[81];
  qor::pstr_set(buf, text.substr(0, std::min<size_t>(n, 80)), 80);
  // The whole run of digits and points is removed, even where it is longer than the 80 characters
  // converted.
  text.erase(0, n);
  return float(MOJ_TO_REA(buf));
}

void bunkai(std::string code, std::string text, KIGO_PARAM& p) {
  // Everything from the first '&' on is dropped before the values are read.
  if (const size_t amp = text.find('&'); amp != std::string::npos) text.erase(amp);
  uint8_t c[81];
  qor::pstr_set(c, code, 80);
  bool reversed = false;
  // The side mark has to come off first, since the form is looked up by the code without it.
  CHK_YOYAKU_CHAR(reversed, c);
  uint8_t form = 0;
  PRM_DEF_CGET(c, form);
  if (form == 5) {
    if (!text.empty()) p.chr = uint8_t(text[0]);
  } else if (form == 7 || form == 8) {
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
      for (size_t i = dot + 1; i < text.size(); ++i)
        if (!num_char(text[i])) {
          p.chr = uint8_t(text[i]);
          text.erase(i, 1);
          break;
        }
      if (!text.empty()) p.p1 = take_number(text);
    } else if (!text.empty()) {
      p.chr = uint8_t(text[0]);
    }
  } else {
    if (!text.empty() && digit(text[0])) p.p1 = take_number(text);
    float v[3] = {p.p2, p.p3, p.p4};
    for (float& x : v)
      if (text.size() >= 2 && num_char(text[1])) {
        text.erase(0, 1);
        x = take_number(text);
      }
    p.p2 = v[0], p.p3 = v[1], p.p4 = v[2];
  }
}

// Parses a memo into `p`; true when its code is in the table.
}  // namespace

bool parse_memo(const std::string& memo, bool lrmark, KIGO_PARAM& p) {
  std::string text = memo;
  const std::string code = take_code(text);
  p.p1 = p.p2 = p.p3 = p.p4 = 0;
  p.chr = ' ';
  uint8_t c[5];
  qor::pstr_set(c, code.substr(0, qor::safe_cut(code, 4)), 4);
  int32_t no = 0, group = 0, part = 0;
  const bool found = CODE_TO_PARADATA(c, lrmark, no, group, part);
  // These are set for an unknown code as well; CODE_TO_PARADATA has zeroed them by then.
  p.no = int16_t(no), p.group = int16_t(group), p.part = int16_t(part);
  if (found) bunkai(code, text, p);
  return found;
}


void MEMODATA_GET_NO(const uint8_t* memo80, bool lrmark, KIGO_PARAM& param) {
  parse_memo(text_of(memo80, 80), lrmark, param);
}

void STR_TO_CODE(uint8_t* text, uint8_t* code4) {
  std::string t = text_of(text, 255);
  const std::string code = take_code(t);
  set_text(code4, code, 4);
  if (text) qor::pstr_set(text, t);
}

void CODE_CHRCHG(uint8_t* s) {
  if (s) qor::pstr_set(s, qor::upper_sjis(qor::pstr_view(s), qor::LeadSet::Wide));
}

void PRM_BUNKAI(const uint8_t* code4, const uint8_t* text80, KIGO_PARAM& param) {
  // Unlike parse_memo this clears nothing first, so a parameter the text does not supply keeps the
  // caller's value.
  bunkai(text_of(code4, 4), text_of(text80, 80), param);
}

void MEMO_TO_MREA(uint8_t* text, float& value) {
  if (!text) return;
  std::string t(qor::pstr_view(text));
  // With no number at the front, both the text and value stay as they were.
  if (t.empty() || !num_char(t[0])) return;
  value = take_number(t);
  qor::pstr_set(text, t);
}

void LAST_NUM_DEL(uint8_t* s) {
  if (!s) return;
  std::string t(qor::pstr_view(s));
  // At most one character goes in a call: "12&" becomes "12", and a second call makes it "1".
  if (!t.empty() && (t.back() == '&' || num_char(t.back()))) t.pop_back();
  qor::pstr_set(s, t);
}

}  // namespace road
