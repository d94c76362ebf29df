// The entity-name form: building, checking and splitting names, the digit
// value of a text, and the numbering of name parts (next, previous, step
// towards another name of a series).
#include <cstdio>
#include <cstring>

#include "entities/enames_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"

namespace appkit {

// Builds, checks and splits entity names, and counts numbers and name parts up or down. A full
// name is a blank, the number right-aligned in five places, '#' and a part of up to 16 bytes, so
// 12 with "ABC" gives "    12#ABC". make_name writes this form, and the splitting calls test it
// with follows_rule before they cut. The counting calls work on the part alone and find its number
// with trailing_digits or, where its column matters too, with fugo.
void report_bad_value(const char* what, int32_t value) {
  char msg[81];
  std::snprintf(msg, sizeof msg, "%sが不正です (%d)", what, int(value));
  uint8_t text[81];
  qor::pstr_set(text, msg, 80);
  APERROR(0, text);
}

namespace {

constexpr size_t kPart = 16, kName = 40, kText = 80;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits that ends the text.
size_t trailing_digits(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && digit(s[s.size() - 1 - n])) ++n;
  return n;
}

// Value of a digit run of at most 16 digits.
int64_t run_value(std::string_view run) {
  int64_t v = 0;
  for (char c : run) v = v * 10 + (c - '0');
  return v;
}

std::string number_text(int64_t n) { return std::to_string(n); }

struct Fugo {
  int32_t value = 0, position = 0, length = 0;
  bool scanned = false;  // false: 10 characters or more, nothing else set
};

// Finds the last number of the text, provided only blanks follow it. Leading zeros do not belong
// to it: "A01" gives position 3, length 1, value 1, while "A0" gives position 2, value 0. "A12B"
// gives position 0, since the letter after the digits cancels them.
Fugo fugo(std::string_view s) {
  Fugo f;
  // At most nine characters go on, so the value cannot exceed 999999999 and fits int32_t.
  if (s.size() >= 10) return f;
  f.scanned = true;
  size_t p = 0;  // from 1; 0 none
  int32_t len = 0;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = uint8_t(s[i]);
    if (c >= '1' && c <= '9') {
      p = i + 1;
      len = 1;
      ++i;
      while (i < s.size() && digit(s[i])) { ++len; ++i; }
    } else if (qor::is_lead(c, qor::LeadSet::High)) {
      // Both bytes of a wide character are skipped together, so that its second byte is never
      // taken for a digit or letter.
      p = 0;
      i += 2;
    } else if (c == '0') {
      p = i + 1;
      len = 1;
      ++i;
    } else {
      if (c != ' ') p = 0;
      ++i;
    }
  }
  f.length = len;
  if (p != 0 && len < 10) {
    f.position = int32_t(p);
    int64_t v = 0;
    for (size_t i = p - 1; i < s.size(); ++i)
      if (digit(s[i])) v = v * 10 + (s[i] - '0');
    f.value = int32_t(v);
  }
  return f;
}

char at(std::string_view s, int32_t pos) {  // character `pos` (from 1), blank beyond
  return pos >= 1 && size_t(pos) <= s.size() ? s[size_t(pos) - 1] : ' ';
}

std::string make_name(int32_t number, std::string_view part) {
  // A number above 99999 is not cut; its '#' then lies past index 6 and follows_rule rejects the
  // name.
  std::string num = std::to_string(number);
  if (num.size() < 5) num.insert(0, 5 - num.size(), ' ');
  std::string s = " " + num + "#";
  s += part.substr(0, qor::safe_cut(part, kPart));
  return s;
}

bool follows_rule(std::string_view s) {
  s = qor::trim_right(s);
  if (s.size() < 7 || s[6] != '#') return false;
  // Character 0 is not looked at, and five blanks pass as well; moji_dec then gives 0 for the
  // number.
  for (char c : qor::trim_left(s.substr(1, 5)))
    if (!digit(c)) return false;
  return true;
}

int32_t moji_dec(std::string_view s) {
  s = qor::trim(s);
  uint32_t v = 0, w = 1;  // 32-bit arithmetic without a sign, as it wraps
  // The weight grows with every character, digit or not, so "1A2" gives 102.
  for (size_t i = s.size(); i-- > 0;) {
    if (digit(s[i])) v += uint32_t(s[i] - '0') * w;
    w *= 10;
  }
  return int32_t(v);
}

}  // namespace

std::string name_count_up(int32_t step, std::string part) {
  std::string_view t = qor::trim_right(part);
  if (t.empty()) return {};
  size_t run = trailing_digits(t);
  if (run == 0) return part;
  std::string head(t.substr(0, t.size() - run));
  int64_t v = run_value(t.substr(t.size() - run, std::min<size_t>(run, 17))) + step;
  // The result keeps at least the old width: "A007" plus 1 gives "A008" and "A99" plus 1 gives
  // "A100". A negative result leaves only zeros, so "A05" minus 9 gives "A00".
  std::string num = v < 0 ? std::string() : number_text(v);
  if (num.size() < run) num.insert(0, run - num.size(), '0');
  std::string out = head + num;
  out.resize(qor::safe_cut(out, kPart));
  return out;
}

}  // namespace appkit

using namespace appkit;

extern "C" {

void MAKE_ENM_FM_NUMNAM(int32_t, int32_t number, const uint8_t* part, uint8_t* enm) {
  DEF_ENM_FM_NUMNAM(number, part, enm);
}

void DEF_ENM_FM_NUMNAM(int32_t number, const uint8_t* part, uint8_t* enm) {
  qor::pstr_set(enm, make_name(number, text_upto(part, kPart)), kName);
}

bool CHK_ENM_RULE(const uint8_t* enm) { return follows_rule(text_upto(enm, kName)); }

void GET_NO_FM_ENAME(const uint8_t* enm, int32_t* number) {
  std::string s = text_upto(enm, kName);
  *number = follows_rule(s) ? moji_dec(std::string_view(s).substr(1, 5)) : 0;
}

void GET_NM_FM_ENAME(const uint8_t* enm, uint8_t* part) {
  std::string s = text_upto(enm, kName);
  if (!follows_rule(s)) {
    qor::pstr_set(part, {}, kPart);
    return;
  }
  std::string_view v = qor::trim_right(s);
  v = qor::trim_right(v.substr(v.find('#') + 1));
  qor::pstr_set(part, v, kPart);
}

void MOJI_DEC(const uint8_t* text, int32_t* value) { *value = moji_dec(text_upto(text, kText)); }

void FUGO_SET(const uint8_t* part, int32_t* value, int32_t* position, int32_t* length) {
  Fugo f = fugo(text_upto(part, kPart));
  *value = f.value;
  *position = f.position;
  // For ten characters or more, value and position come back 0 and the caller's length stays
  // untouched.
  if (f.scanned) *length = f.length;
}

bool CHK_RNZK(const uint8_t* part_a, const uint8_t* part_b) {
  std::string a = text_upto(part_a, kPart), b = text_upto(part_b, kPart);
  Fugo fa = fugo(a), fb = fugo(b);
  if (fa.position == 0 || fb.position == 0) return false;
  // Two parts form a series when their numbers start or end in the same column and the text before
  // them agrees. "A09" and "A10" start at 3 and 2 but both end before 4, and share "A".
  if (fa.position != fb.position && fa.position + fa.length != fb.position + fb.length) return false;
  char ca = at(a, fa.position), cb = at(b, fb.position);
  if (!(digit(ca) || ca == ' ') || !(digit(cb) || cb == ' ')) return false;
  size_t head = size_t(std::min(fa.position, fb.position) - 1);
  return a.compare(0, head, b, 0, head) == 0;
}

bool CHK_INC_NAME(const uint8_t* part) {
  std::string s = text_upto(part, kPart);
  Fugo f = fugo(s);
  return f.position != 0 && digit(at(s, f.position));
}

void NXT_NAME(uint8_t* part) {
  std::string s = text_upto(part, kPart);
  if (s.empty() || s.size() >= 10) return;
  size_t m = trailing_digits(s);
  std::string out;
  if (m != 0) {
    std::string num = number_text(run_value(std::string_view(s).substr(s.size() - m)) + 1);
    // Overwrites from the right to keep leading zeros: "A009" becomes "A010". A part without
    // trailing digits comes out empty.
    out = num.size() < m ? s.substr(0, s.size() - num.size()) + num : s.substr(0, s.size() - m) + num;
    if (out.size() > kPart) out.clear();
  }
  qor::pstr_set(part, out, kPart);
}

void DOW_NAME(uint8_t* part) {
  std::string s = text_upto(part, kPart);
  if (s.size() >= 10) return;
  size_t run = trailing_digits(s);
  std::string out;
  if (run != 0) {
    std::string_view digits = std::string_view(s).substr(s.size() - run);
    size_t zeros = 0;
    while (zeros < run && digits[zeros] == '0') ++zeros;
    // Only the digits after the leading zeros are replaced, so "A010" becomes "A09". From value 1
    // or 0 there is no lower name and the part is emptied.
    size_t m = run - zeros;
    int64_t v = run_value(digits);
    if (v > 1) out = s.substr(0, s.size() - m) + number_text(v - 1);
    if (out.size() > kPart) out.clear();
  }
  qor::pstr_set(part, out, kPart);
}

bool CNT_NAME(uint8_t* part, const uint8_t* target) {
  std::string s = text_upto(part, kPart), t = text_upto(target, kPart);
  Fugo f = fugo(s), tf = fugo(t);
  if (f.position == 0 || tf.position == 0 || f.value == tf.value) return false;
  int32_t p = f.position, l = f.length;
  std::string num;
  if (f.value > tf.value) {
    if (f.value <= 1) return true;
    num = number_text(int64_t(f.value) - 1);
    // When the numbers start in different columns, the freed places take the target's characters:
    // "A10" towards "A08" gives "A09". In the same column blanks clear them, so "A10" towards "A8"
    // gives "A9 ".
    if (p != tf.position) {
      while (num.size() < size_t(l)) num.insert(0, 1, at(t, p));
    } else {
      num.resize(size_t(l), ' ');
    }
  } else {
    num = number_text(int64_t(f.value) + 1);
    // An extra digit takes the leading zero's place: "A09" towards "A12" writes "10" from column 2
    // and gives "A10".
    if (p != tf.position && num.size() > size_t(l)) --p;
    if (p == tf.position && s.size() < size_t(p) - 1 + num.size()) s += ' ';
  }
  // A number that would have to reach left of the first character or past
  // the sixteenth is not written: the name cannot take a step.
  if (p < 1 || size_t(p) - 1 + num.size() > kPart) return false;
  if (s.size() < size_t(p) - 1 + num.size()) s.resize(size_t(p) - 1 + num.size(), ' ');
  s.replace(size_t(p) - 1, num.size(), num);
  qor::pstr_set(part, s, kPart);
  return true;
}

// Counts down no further than 1 and up no further than 99999. The result says only that the number
// differed from the target on entry.
bool CNT_NO(int32_t* number, int32_t target) {
  if (*number == target) return false;
  if (*number > target) {
    if (*number > 1) --*number;
  } else if (*number < 99999) {
    ++*number;
  }
  return true;
}

}  // extern "C"
