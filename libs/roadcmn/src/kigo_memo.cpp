// Modules FMEM_OUT, SMEM_OUT and FMEM_PUT: memo texts built from symbol
// parameters and parsed back. The parser reads only within its text: a
// malformed number, an over-long text or an unknown code gives no symbol.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/symbols.h"
#include "roadcmn/utl.h"

namespace road {

namespace {

std::string text_of(const uint8_t* s, size_t cap) {
  if (!s) return {};
  const std::string_view v = qor::pstr_view(s);
  return std::string(v.substr(0, qor::safe_cut(v, cap)));
}

void set(uint8_t* out, std::string_view s, size_t cap) {
  if (out) qor::pstr_set(out, s.substr(0, qor::safe_cut(s, cap)), cap);
}

bool digit(char c) { return c >= '0' && c <= '9'; }
bool num_char(char c) { return digit(c) || c == '.'; }

std::string str_to_rea(int32_t index, bool show, double value) {
  if (!show || !(std::fabs(value) > 0.00001)) return {};
  uint8_t buf[256] = {};
  FMPR(value, 3, 3, 0, buf);
  std::string s(qor::pstr_view(buf));
  std::erase(s, ' ');
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s += '0';
  static const char* letters[] = {"", "", "W", "L", "R"};
  return (index >= 0 && index <= 4 ? letters[index] : "") + s;
}

std::string memo_make(bool nameonly, const KIGO_PARAM& p) {
  uint8_t buf[81] = {};
  if (nameonly) {
    KIGONO_TO_NAME(p.no, buf);
    return text_of(buf, 80);
  }
  KIGO_CODE_SRC(p.no, buf);
  std::string memo = text_of(buf, 4);
  std::erase(memo, ' ');
  if (memo.empty()) return memo;
  uint8_t code[5];
  qor::pstr_set(code, memo, 4);
  uint8_t form = 0;
  PRM_DEF_CGET(code, form);
  bool s[4] = {};
  PRM_GET(form, s[0], s[1], s[2], s[3]);
  memo += str_to_rea(1, s[0], p.p1);
  memo += str_to_rea(2, s[1], p.p2);
  for (int i = 3; i <= 4; ++i) {
    const std::string more = memo + str_to_rea(i, s[i - 1], i == 3 ? p.p3 : p.p4);
    if (more.size() <= 16) memo = more;
  }
  if ((form == 5 || form == 7 || form == 8) && p.chr != ' ') memo += char(p.chr);
  return memo;
}

// The code off the front of a text (see STR_TO_CODE).
std::string take_code(std::string& text) {
  std::string code;
  if (text.size() >= 1 && text.size() <= 3) {
    code = text;
  } else if (text.size() >= 4) {
    code = text.substr(0, 4);
    for (size_t i = 0; i < code.size(); ++i) {
      const uint8_t c = uint8_t(code[i]);
      if ((c >= 0x80 && c <= 0xA0) || c >= 0xDE) {
        ++i;  // a double-byte character
        continue;
      }
      if (c >= 'a' && c <= 'z') code[i] = char(c - 'a' + 'A');
    }
    auto marker = [](char c) { return c == '&' || c == '.' || digit(c); };
    if (marker(code[3])) {
      code.erase(3);
      if (marker(code[2])) code.erase(2);
    }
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
  text.erase(0, n);
  return float(MOJ_TO_REA(buf));
}

void bunkai(std::string code, std::string text, KIGO_PARAM& p) {
  if (const size_t amp = text.find('&'); amp != std::string::npos) text.erase(amp);
  uint8_t c[81];
  qor::pstr_set(c, code, 80);
  bool reversed = false;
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
bool parse(const std::string& memo, bool lrmark, KIGO_PARAM& p) {
  std::string text = memo;
  const std::string code = take_code(text);
  p.p1 = p.p2 = p.p3 = p.p4 = 0;
  p.chr = ' ';
  uint8_t c[5];
  qor::pstr_set(c, code.substr(0, qor::safe_cut(code, 4)), 4);
  int32_t no = 0, group = 0, part = 0;
  const bool found = CODE_TO_PARADATA(c, lrmark, no, group, part);
  p.no = int16_t(no), p.group = int16_t(group), p.part = int16_t(part);
  if (found) bunkai(code, text, p);
  return found;
}

}  // namespace

void PRM_GET(uint8_t form, bool& show1, bool& show2, bool& show3, bool& show4) {
  show1 = (form >= 1 && form <= 4) || form == 8;
  show2 = form >= 2 && form <= 4;
  show3 = form >= 3 && form <= 4;
  show4 = form == 4;
}

void STR_TO_REA(int32_t index, bool show, double value, uint8_t* s80) { set(s80, str_to_rea(index, show, value), 80); }

void REA_TO_MEMO(int32_t index, bool show, double value, uint8_t* memo80) {
  set(memo80, text_of(memo80, 80) + str_to_rea(index, show, value), 80);
}

void FKIGO_MEMO_MAKE(bool nameonly, const KIGO_PARAM& param, uint8_t* memo80) {
  set(memo80, memo_make(nameonly, param), 80);
}

void FKIGO_PUT(int32_t n, const KIGO_PARAM& param, int32_t& status) {
  if (n < 1 || n > kKigoEntries) return void(status = 1);
  uint8_t memo[33];
  set(memo, memo_make(false, param), 32);
  FKIGO_PUT2(n, param, memo, status);
  int32_t page = 0, place = 0;
  FPAGE_NO_GET(n, page, place);
  FKIGO_INP_DATA_PUT(page);  // the work file equals the buffer afterwards
}

void FKIGO_MEMO_GET(bool nameonly, int32_t n, uint8_t* memo80) {
  KIGO_PARAM p{};
  uint8_t stored[81] = {};
  int32_t st = 0;
  FKIGO_GET2(n, p, stored, st);
  if (st != 0) return set(memo80, "", 80);
  if (nameonly) return set(memo80, memo_make(true, p), 80);
  const std::string m = text_of(stored, 80);
  set(memo80, m.empty() ? memo_make(false, p) : m, 80);
}

void SKIGO_MEMO_GET(bool nameonly, uint8_t kind, int32_t n, uint8_t* memo80) {
  KIGO_PARAM p{};
  int32_t st = 0;
  SKIGO_GET(kind, n, p, st);
  set(memo80, st == 0 ? memo_make(nameonly, p) : std::string(), 80);
}

void MEMODATA_GET_NO(const uint8_t* memo80, bool lrmark, KIGO_PARAM& param) {
  parse(text_of(memo80, 80), lrmark, param);
}

void STR_TO_CODE(uint8_t* text, uint8_t* code4) {
  std::string t = text_of(text, 255);
  const std::string code = take_code(t);
  set(code4, code, 4);
  if (text) qor::pstr_set(text, t);
}

void CODE_CHRCHG(uint8_t* s) {
  if (!s) return;
  std::string t(qor::pstr_view(s));
  for (size_t i = 0; i < t.size(); ++i) {
    const uint8_t c = uint8_t(t[i]);
    if ((c >= 0x80 && c <= 0xA0) || c >= 0xDE) ++i;
    else if (c >= 'a' && c <= 'z') t[i] = char(c - 'a' + 'A');
  }
  qor::pstr_set(s, t);
}

void PRM_BUNKAI(const uint8_t* code4, const uint8_t* text80, KIGO_PARAM& param) {
  bunkai(text_of(code4, 4), text_of(text80, 80), param);
}

void MEMO_TO_MREA(uint8_t* text, float& value) {
  if (!text) return;
  std::string t(qor::pstr_view(text));
  if (t.empty() || !num_char(t[0])) return;
  value = take_number(t);
  qor::pstr_set(text, t);
}

void MEMODATA_PUT(const uint8_t* memo80, bool lrmark, uint8_t* head10, bool& special, double& value, bool& special23) {
  const std::string memo = text_of(memo80, 80);
  KIGO_ENTRY e;
  F_ONEREC_INI(e);
  set(e.memo, memo, 32);
  e.flags = 1;
  std::string head = memo.substr(0, qor::safe_cut(memo, 10));
  head.resize(10, ' ');
  head.erase(0, head.find_first_not_of(' ') == std::string::npos ? head.size() : head.find_first_not_of(' '));
  set(head10, head, 10);
  if (parse(memo, lrmark, e.param)) {
    special = special23 = false;
    value = 0;
    const int part = std::abs(e.param.part);
    if (e.param.group == 99 && part >= 19 && part <= 23) special = true, value = e.param.p1;
    if (part == 23) special23 = true;
  }
  FKIGO_ONEREC_PUT(GET_DNO(), e);
}

void MEMODATA_BEFORE_PUT_DELETE() {
  KIGO_ENTRY e;
  F_ONEREC_INI(e);
  FKIGO_ONEREC_PUT(GET_DEL_DNO(), e);
}

void LAST_NUM_DEL(uint8_t* s) {
  if (!s) return;
  std::string t(qor::pstr_view(s));
  if (!t.empty() && (t.back() == '&' || num_char(t.back()))) t.pop_back();
  qor::pstr_set(s, t);
}

}  // namespace road
