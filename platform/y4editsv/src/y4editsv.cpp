/*
 * Reads, writes and polices the text of number-entry fields, held as a length byte followed by up
 * to 255 characters. A key press is judged first, by building the text it would produce and
 * checking that as the beginning of a number; a refused key is set to 0. The change handlers then
 * put the entry value back when the text is no number. The getters turn text into a value, the
 * setters write one back, and the step functions move a value within its limits.
 */
#include "y4editsv/y4editsv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string from_short(const uint8_t* s) { return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : ""; }

void to_short(uint8_t* dst, const std::string& s) {
  if (!dst) return;
  // The length must fit one byte, so longer text is cut at 255; dst needs room for 256 bytes and
  // gets no terminating zero.
  size_t n = std::min<size_t>(s.size(), 255);
  dst[0] = uint8_t(n);
  std::memcpy(dst + 1, s.data(), n);
}

// Sign, digits, at most one point (reals); the whole text.
bool well_formed(const std::string& s, bool real) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') digit = true;
    else if (real && s[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

int32_t clamp_decimals(int32_t d) { return std::clamp(d, 0, 15); }

}  // namespace

extern "C" {

int32_t IntegerEdit_GetNumber(const uint8_t* text) {
  std::string s = from_short(text);
  if (!well_formed(s, false)) return 0;
  bool neg = s[0] == '-';
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    // Capping at 2147483648 on every digit keeps 255 digits from overflowing the 64-bit value, and
    // the one extra above INT32_MAX lets -2147483648 come out exactly.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t(INT32_MAX) + 1);
  }
  if (neg) v = -v;
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void IntegerEdit_SetNumber(uint8_t* text, int32_t value) { to_short(text, std::to_string(value)); }

double RealEdit_GetNumber(const uint8_t* text) {
  std::string s = from_short(text);
  if (!well_formed(s, true)) return 0.0;
  return std::strtod(s.c_str(), nullptr);
}

void RealEdit_SetNumber(uint8_t* text, double value, int32_t decimals) {
  // The largest double has 309 digits before the point, so with sign, point and 15 decimals it
  // takes 326 characters.
  char buf[400];
  if (!std::isfinite(value)) value = 0.0;
  std::snprintf(buf, sizeof buf, "%.*f", int(clamp_decimals(decimals)), value);
  to_short(text, buf);
}

int32_t IntegerEdit_RangeCheck(int32_t value, int32_t max, int32_t min) { return min <= value && value <= max; }
int32_t RealEdit_RangeCheck(double value, double max, double min) { return min <= value && value <= max; }

int32_t RealEdit_GetIntCount(double max, double min) {
  double m = std::max(std::fabs(max), std::fabs(min));
  if (!std::isfinite(m)) return 15;
  // Each division by 10 drops one digit: 999.9, 99.99, 9.999 gives 3.
  int32_t n = 1;
  while (m >= 10.0 && n < 15) m /= 10.0, ++n;
  return n;
}

namespace {

// The text as it would stand after the key replaced the selection.
std::string after_key(const EditSvState& st, char key) {
  std::string t = from_short(st.text);
  // Both clamps keep substr within the text when the selection lies outside it. "100" with all 3
  // characters selected and key 5 gives "5".
  size_t s = size_t(std::clamp<int32_t>(st.sel_start, 0, int32_t(t.size())));
  size_t n = size_t(std::clamp<int32_t>(st.sel_length, 0, int32_t(t.size() - s)));
  return t.substr(0, s) + key + t.substr(s + n);
}

// A prefix of a number as it is typed: sign first, one point, at most
// `int_digits` before and `decimals` after it.
bool typed_prefix(const std::string& t, bool sign_ok, bool real, int32_t decimals, int32_t int_digits) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    if (!sign_ok) return false;
    ++i;
  }
  int32_t before = 0, after = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.') {
      if (!real || point || decimals <= 0) return false;
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? after : before)++;
    } else {
      return false;
    }
  }
  return before <= int_digits && after <= decimals;
}

void key_press(uint8_t* key, EditSvState* st, bool sign_ok, bool real, int32_t decimals, int32_t int_digits,
               uint8_t* clip_flag) {
  if (!key || !st) return;
  uint8_t k = *key;
  // These lie below 0x20 too, so they must be let through before the next test clears them.
  if (k == 0x08 || k == 0x0D || k == 0x1B) return;  // backspace, Enter, Escape
  if (k < 0x20) {
    *key = 0;  // the control characters of the clipboard keys and others
    return;
  }
  if (!typed_prefix(after_key(*st, char(k)), sign_ok, real, decimals, int_digits)) *key = 0;
}

int32_t digits_of(int64_t v) {
  int32_t n = 1;
  // The 64-bit parameter lets INT32_MIN be negated without overflow.
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
  return n;
}

}  // namespace

void IntegerEdit_KeyPress(uint8_t* key, EditSvState* state, int32_t max, int32_t min, uint8_t* clip_flag) {
  // Only the length is limited here: max 100 allows 3 digits, so 999 can still be typed, which
  // IntegerEdit_RangeCheck would refuse.
  int32_t digits = std::max(digits_of(max), digits_of(min));
  // Both limits 0 stand for no limits, so 10 digits, the length of INT32_MAX, and a minus sign are
  // let through.
  if (max == 0 && min == 0) digits = 10;
  key_press(key, state, min < 0 || (max == 0 && min == 0), false, 0, digits, clip_flag);
}

void RealEdit_KeyPress(uint8_t* key, EditSvState* state, double max, double min, int32_t decimals,
                       int32_t int_digits, uint8_t* clip_flag) {
  key_press(key, state, min < 0 || (max == 0 && min == 0), true, clamp_decimals(decimals),
            std::max(int_digits, 1), clip_flag);
}

void IntegerEdit_Change(EditSvState* state, int32_t entry_value) {
  if (!state) return;
  std::string t = from_short(state->text);
  if (t.empty() || t == "-" || t == "+") return;  // being typed
  if (!well_formed(t, false)) {
    IntegerEdit_SetNumber(state->text, entry_value);
    // The first byte is the new length, so the caret goes behind the restored number.
    state->sel_start = state->text[0];
    state->sel_length = 0;
  }
}

void RealEdit_Change(EditSvState* state, int32_t decimals, int32_t int_digits, double entry_value) {
  if (!state) return;
  std::string t = from_short(state->text);
  if (t.empty() || t == "-" || t == "+" || t == ".") return;
  if (!well_formed(t, true) && !(t.back() == '.' && well_formed(t.substr(0, t.size() - 1), true))) {
    RealEdit_SetNumber(state->text, entry_value, decimals);
    state->sel_start = state->text[0];
    state->sel_length = 0;
  }
}

void AllEdit_KeyDown(uint16_t* key, uint32_t shift, int32_t* action) {
  if (!action) return;
  *action = 0;
  if (!key) return;
  const bool ctrl = shift & 4, shf = shift & 1;
  if (ctrl && *key == 'X') *action = 1;
  else if (ctrl && *key == 'C') *action = 2;
  else if (ctrl && *key == 'V') *action = 3;
  else if (shf && *key == 0x2E) *action = 1;  // Shift+Delete
  else if (ctrl && *key == 0x2D) *action = 2;  // Ctrl+Insert
  else if (shf && *key == 0x2D) *action = 3;  // Shift+Insert
}

void IntUpDnEdit_ButtonClick(int32_t* value, int32_t increment, int32_t max, int32_t min, int32_t up) {
  if (!value) return;
  // Any up value but 1 steps down; the 64-bit sum cannot wrap before it is clamped.
  int64_t v = int64_t(*value) + (up == 1 ? int64_t(increment) : -int64_t(increment));
  // Limits of 0 and 0 mean none, and so do limits the wrong way round, for which std::clamp is
  // undefined.
  if (max > min || (max == min && max != 0)) v = std::clamp<int64_t>(v, min, max);
  *value = int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void RealUpDnEdit_ButtonClick(double* value, double increment, double max, double min, int32_t up) {
  if (!value) return;
  double v = *value + (up == 1 ? increment : -increment);
  if (max > min || (max == min && max != 0)) v = std::clamp(v, min, max);
  *value = v;
}

}  // extern "C"
