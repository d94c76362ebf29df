// Modules FMEM_OUT, SMEM_OUT and FMEM_PUT: memo texts built from symbol
// parameters, and the field-book entries appended from memo texts (the
// parser is in kigo_memo_parse.cpp).
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "kigo_memo_parse.h"
#include "kigo_text.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/symbols.h"
#include "roadcmn/utl.h"

namespace road {

namespace {

// Builds the short memo text of a symbol from its parameters, and appends entries made from typed
// memos to the field book. memo_make fetches the code and form for the symbol number, lets PRM_GET
// decide which values show, and joins them with str_to_rea. In the other direction MEMODATA_PUT
// has parse_memo fill the parameters and then stores the entry. str_to_rea gives no text for a
// hidden value or one within 0.00001 of zero, and trims trailing zeros but keeps one after the
// point, so "2.500" becomes "2.5" and "3.000" becomes "3.0".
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
  // A number without a code gives an empty memo, with no values shown on their own.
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
    // The third and fourth values go in only while the memo stays within 16 characters. One that
    // does not fit is skipped and the next is still tried: after 12 characters "L1.25" would make
    // 17 and is left out, while "R2.0" makes 16 and is kept.
    const std::string more = memo + str_to_rea(i, s[i - 1], i == 3 ? p.p3 : p.p4);
    if (more.size() <= 16) memo = more;
  }
  if ((form == 5 || form == 7 || form == 8) && p.chr != ' ') memo += char(p.chr);
  return memo;
}

}  // namespace

// Forms 1 to 4 show that many values, counted from the first; form 8 shows the first only, and
// other forms show none.
void PRM_GET(uint8_t form, bool& show1, bool& show2, bool& show3, bool& show4) {
  show1 = (form >= 1 && form <= 4) || form == 8;
  show2 = form >= 2 && form <= 4;
  show3 = form >= 3 && form <= 4;
  show4 = form == 4;
}

void STR_TO_REA(int32_t index, bool show, double value, uint8_t* s80) { set_text(s80, str_to_rea(index, show, value), 80); }

void REA_TO_MEMO(int32_t index, bool show, double value, uint8_t* memo80) {
  // The value is added behind the text already in memo80, so the buffer must hold a valid string
  // before the call.
  set_text(memo80, text_of(memo80, 80) + str_to_rea(index, show, value), 80);
}

void FKIGO_MEMO_MAKE(bool nameonly, const KIGO_PARAM& param, uint8_t* memo80) {
  set_text(memo80, memo_make(nameonly, param), 80);
}

void FKIGO_PUT(int32_t n, const KIGO_PARAM& param, int32_t& status) {
  if (n < 1 || n > kKigoEntries) return void(status = 1);
  uint8_t memo[33];
  set_text(memo, memo_make(false, param), 32);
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
  if (st != 0) return set_text(memo80, "", 80);
  if (nameonly) return set_text(memo80, memo_make(true, p), 80);
  const std::string m = text_of(stored, 80);
  // The stored memo is preferred; one is built from the parameters only when the stored text is
  // empty.
  set_text(memo80, m.empty() ? memo_make(false, p) : m, 80);
}

void SKIGO_MEMO_GET(bool nameonly, uint8_t kind, int32_t n, uint8_t* memo80) {
  KIGO_PARAM p{};
  int32_t st = 0;
  SKIGO_GET(kind, n, p, st);
  set_text(memo80, st == 0 ? memo_make(nameonly, p) : std::string(), 80);
}

void MEMODATA_PUT(const uint8_t* memo80, bool lrmark, uint8_t* head10, bool& special, double& value, bool& special23) {
  const std::string memo = text_of(memo80, 80);
  KIGO_ENTRY e;
  F_ONEREC_INI(e);
  set_text(e.memo, memo, 32);
  e.flags = 1;
  std::string head = memo.substr(0, qor::safe_cut(memo, 10));
  head.resize(10, ' ');
  // The head is padded to ten characters before its leading blanks go, so two leading blanks leave
  // eight characters, and an all-blank memo leaves an empty head.
  head.erase(0, head.find_first_not_of(' ') == std::string::npos ? head.size() : head.find_first_not_of(' '));
  set_text(head10, head, 10);
  // For an unknown code special, value and special23 keep the caller's values, yet the entry is
  // still stored below with its memo text.
  if (parse_memo(memo, lrmark, e.param)) {
    special = special23 = false;
    value = 0;
    const int part = std::abs(e.param.part);
    // Only parts 19 to 23 of group 99, with the sign of the part ignored, pass their first value
    // out.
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

}  // namespace road
