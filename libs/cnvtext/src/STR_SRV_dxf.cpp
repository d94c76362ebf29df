// DXF text codes: the percent codes of single-line texts (special
// characters, underline and overline switches) and the backslash and brace
// formatting of multi-line texts, taken out of a long text in place.
//
// Codes are found only where a character starts (qor::find_at_char), so the
// trail byte 0x5C of a double-byte character such as "ソ" or "表" is never
// the backslash of a code and no character is ever split.
#include <string>
#include <string_view>

#include "cnvtext/cnvtext.h"
#include "qcore/char_find.h"
#include "qcore/text.h"
#include "text_internal.h"

namespace cnvtext {

namespace {

constexpr size_t kLong = 255;
constexpr size_t kShort = 80;
constexpr size_t npos = std::string::npos;

// 0-based position of `code` where a character of `s` starts.
size_t find_code(const std::string& s, std::string_view code) {
  if (code.empty() || s.empty()) return npos;
  const size_t p = qor::find_at_char(std::string_view(s).substr(0, kLong), code.substr(0, kLong));
  return p > 0 ? p - 1 : npos;
}

// POS2: the first of `first`, else the first of `second`.
size_t pos2(const std::string& s, std::string_view first, std::string_view second) {
  size_t p = find_code(s, first);
  return p != npos ? p : find_code(s, second);
}

void cut_long(std::string& s) { s.resize(whole_cut(s, kLong, kSetA)); }

// Replaces `first` (then `second` once no `first` is left) by `by`,
// searching again from the start after every change.
void replace_all(std::string& s, std::string_view first, std::string_view second, std::string_view by) {
  for (;;) {
    size_t p = find_code(s, first);
    size_t n = first.size();
    if (p == npos && !second.empty()) {
      p = find_code(s, second);
      n = second.size();
    }
    if (p == npos) return;
    s.replace(p, n, by);
    cut_long(s);
  }
}

// Characters that start within the first `bytes` bytes of `s`.
int16_t chars_within(const std::string& s, size_t bytes) {
  qor::PStr head(std::string_view(s).substr(0, bytes));
  return BAILENGTHLONG(head.raw());
}

int16_t chars_of(const std::string& s) {
  qor::PStr t(s);
  return BAILENGTHLONG(t.raw());
}

// One switch pair ("%%u"/"%%U" or "%%o"/"%%O"): the switches are taken
// out and the positions of the first two (the last when more) reported.
void line_switch(std::string& s, std::string_view lower, std::string_view upper, int32_t* from, int32_t* to) {
  int count = 0;
  int16_t start = 0, end = 0;
  for (size_t p; (p = pos2(s, lower, upper)) != npos;) {
    const int16_t at = chars_within(s, p + 1);
    if (count == 0)
      start = at;
    else
      end = at;
    ++count;
    s.erase(p, 3);
  }
  const int16_t total = chars_of(s);
  if (count == 1) end = total;
  if (count == 2 && total < end) end = total;
  if (from) *from = start;
  if (to) *to = end;
}

// CHUKAKKODEL: braces dropped unless escaped by the byte before them.
std::string drop_braces(const std::string& s) {
  std::string out;
  bool escaped = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (qor::is_lead(c, kSetA)) {
      out += s.substr(i, 2);
      ++i;
      escaped = false;
      continue;
    }
    if ((c == '{' || c == '}') && !escaped) {
      escaped = false;
      continue;
    }
    out += s[i];
    escaped = c == '\\';
  }
  return out;
}

// GETKEYCODEPARAM: from byte p on, up to and including the first ";"
// outside double-byte characters, or to the end; at most 80 bytes.
std::string key_param(const std::string& s, size_t p) {
  size_t i = p;
  while (i < s.size()) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (qor::is_lead(c, kSetA)) {
      i += 2;
      continue;
    }
    ++i;
    if (c == ';') break;
  }
  std::string param = s.substr(p, std::min(i, s.size()) - p);
  param.resize(whole_cut(param, kShort, kSetA));
  return param;
}

// Deletes every code of the pair (upper-case first) with its parameter;
// answers the last parameter taken.
std::string drop_with_param(std::string& s, std::string_view upper, std::string_view lower) {
  std::string last;
  for (size_t p; (p = pos2(s, upper, lower)) != npos;) {
    s.erase(p, 2);
    last = key_param(s, p);
    s.erase(p, last.size());
  }
  return last;
}

void drop_carets(std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (qor::is_lead(static_cast<uint8_t>(s[i]), kSetA)) {
      out += s.substr(i, 2);
      ++i;
    } else if (s[i] != '^') {
      out += s[i];
    }
  }
  s = out;
}

void special_characters(std::string& s) {
  replace_all(s, "%%%", "", "\x81\x93");
  replace_all(s, "%%c", "%%C", "\x83\xD3");
  replace_all(s, "\\u+2205", "\\U+2205", "\x83\xD3");
  replace_all(s, "%%d", "%%D", "\x81\x4B");
  replace_all(s, "\\u+00B0", "\\U+00B0", "\x81\x4B");
  replace_all(s, "%%p", "%%P", "\x81\x7D");
  replace_all(s, "\\u+00B1", "\\U+00B1", "\x81\x7D");
}

}  // namespace

}  // namespace cnvtext

extern "C" {

void DXF_STR_CHANGE(uint8_t* moji255, int32_t* os, int32_t* oe, int32_t* us, int32_t* ue) {
  if (!moji255) return;
  std::string s = cnvtext::arg(moji255, 255);
  // Every code starts with "%" or a backslash: a text with neither byte
  // (most texts) has nothing to change and no switch.
  if (s.find_first_of("%\\") == std::string::npos) {
    for (int32_t* at : {os, oe, us, ue})
      if (at) *at = 0;
    cnvtext::put(moji255, s, 255);
    return;
  }
  cnvtext::special_characters(s);
  s = cnvtext::dxf_unicode_escapes(s);
  cnvtext::line_switch(s, "%%u", "%%U", us, ue);
  cnvtext::line_switch(s, "%%o", "%%O", os, oe);
  cnvtext::put(moji255, s, 255);
}

void MULTITEXTSEP(uint8_t* moji255, int32_t* arange) {
  if (!moji255) return;
  using cnvtext::replace_all;
  std::string s = cnvtext::drop_braces(cnvtext::arg(moji255, 255));
  for (const char* code : {"\\O", "\\o", "\\L", "\\l"}) replace_all(s, code, "", "");
  replace_all(s, "\\~", "", " ");
  replace_all(s, "\\\\", "", "\\");
  replace_all(s, "\\{", "", "{");
  replace_all(s, "\\}", "", "}");
  cnvtext::drop_with_param(s, "\\C", "\\c");
  cnvtext::drop_with_param(s, "\\F", "\\f");
  cnvtext::drop_with_param(s, "\\H", "\\h");
  replace_all(s, "\\S", "\\s", "");
  cnvtext::drop_carets(s);
  cnvtext::drop_with_param(s, "\\T", "\\t");
  cnvtext::drop_with_param(s, "\\Q", "\\q");
  cnvtext::drop_with_param(s, "\\W", "\\w");
  int16_t align = 0;
  for (size_t p; (p = cnvtext::pos2(s, "\\A", "\\a")) != std::string::npos;) {
    s.erase(p, 2);
    std::string param = cnvtext::key_param(s, p);
    s.erase(p, param.size());
    if (param.empty()) continue;
    std::erase(param, ';');
    qor::PStr num(param);
    align = VALINT(num.raw());
  }
  replace_all(s, "\\P", "\\p", " ");
  cnvtext::put(moji255, s, 255);
  int32_t o1 = 0, o2 = 0, u1 = 0, u2 = 0;
  DXF_STR_CHANGE(moji255, &o1, &o2, &u1, &u2);
  if (arange) *arange = align;
}

}  // extern "C"
