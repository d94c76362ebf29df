// Unicode in DXF texts: the "\U+XXXX" and "\M+nXXXX" escapes that DXF
// writers use for characters outside the file's code page, and the UTF-8
// text of files of version AC1021 and later, taken into code page 932.
// A character that code page 932 lacks keeps (or gets) its "\U+" escape,
// so nothing is lost and nothing is replaced by a guess.
#include <iconv.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"
#include "text_internal.h"

namespace cnvtext {

namespace {

// The value of the four hexadecimal digits at `p`; -1 when they are not.
long hex4(std::string_view s, size_t p) {
  if (p + 4 > s.size()) return -1;
  long v = 0;
  for (size_t i = p; i < p + 4; ++i) {
    const int d = qor::hex_digit(s[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

// The code page 932 form of one character given as UTF-8; false when the
// code page has none. Control characters are never taken: a text keeps
// their escapes rather than bytes that would break its line.
bool one_to_cp932(std::string_view utf8, uint32_t cp, std::string& out) {
  if (cp < 0x20 || cp == 0x7F) return false;
  if (cp < 0x80) {
    out.assign(1, char(cp));
    return true;
  }
  return qor::utf8_to_cp932(utf8, out) && !out.empty();
}

bool unicode_to_cp932(uint32_t cp, std::string& out) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  std::string u;
  append_utf8(u, cp);
  return one_to_cp932(u, cp, out);
}

// One iconv descriptor per code page and thread.
struct Decoder {
  iconv_t cd;
  explicit Decoder(const char* from) : cd(iconv_open("UTF-8", from)) {}
  ~Decoder() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
};

// The double-byte character `code` of the DXF code page `n` (1 Japanese,
// 2 traditional Chinese, 3 Korean, 4 Korean Johab, 5 simplified Chinese)
// in code page 932.
bool double_byte_to_cp932(int n, long code, std::string& out) {
  const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
  if (uint8_t(bytes[0]) < 0x81) return false;
  std::string u;
  if (n == 1) {
    if (!qor::is_lead(uint8_t(bytes[0])) || !qor::cp932_to_utf8(std::string_view(bytes, 2), u)) return false;
    out.assign(bytes, 2);
    return true;
  }
  static const char* const kPages[] = {"BIG5", "CP949", "JOHAB", "GBK"};
  if (n < 2 || n > 5) return false;
  thread_local Decoder decoders[4] = {Decoder(kPages[0]), Decoder(kPages[1]), Decoder(kPages[2]),
                                      Decoder(kPages[3])};
  iconv_t cd = decoders[n - 2].cd;
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {bytes[0], bytes[1]}, buf[8];
  char* src = in;
  char* dst = buf;
  size_t left = 2, room = sizeof buf;
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) return false;
  u.assign(buf, size_t(dst - buf));
  // One character only, and not a single-byte one.
  if (u.empty() || uint8_t(u[0]) < 0x80) return false;
  const std::string_view sv(u);
  uint32_t cp = 0;
  size_t len = 0;
  const uint8_t b0 = uint8_t(sv[0]);
  if (b0 >= 0xF0) len = 4, cp = b0 & 0x07;
  else if (b0 >= 0xE0) len = 3, cp = b0 & 0x0F;
  else len = 2, cp = b0 & 0x1F;
  if (sv.size() != len) return false;
  for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (uint8_t(sv[i]) & 0x3F);
  return one_to_cp932(sv, cp, out);
}

// The length of the UTF-8 character at `p` and its code point; 0 when the
// bytes there are no well-formed UTF-8.
size_t utf8_char(std::string_view s, size_t p, uint32_t& cp) {
  const uint8_t b0 = uint8_t(s[p]);
  size_t len = 0;
  uint32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, cp = b0 & 0x07, min = 0x10000;
  else return 0;
  if (p + len > s.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    const uint8_t b = uint8_t(s[p + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void append_escape(std::string& out, uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
  out += buf;
}

}  // namespace

std::string dxf_unicode_escapes(std::string_view s) {
  std::string out, ch;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = uint8_t(s[i]);
    if (qor::is_lead(c, kSetA) && i + 1 < s.size()) {
      out.append(s.substr(i, 2));
      i += 2;
      continue;
    }
    if (c == '\\' && i + 2 < s.size() && s[i + 2] == '+') {
      const char k = s[i + 1];
      if (k == 'U' || k == 'u') {
        const long cp = hex4(s, i + 3);
        if (cp >= 0 && unicode_to_cp932(uint32_t(cp), ch)) {
          out += ch;
          i += 7;
          continue;
        }
      } else if ((k == 'M' || k == 'm') && i + 3 < s.size()) {
        const int n = s[i + 3] - '0';
        const long code = hex4(s, i + 4);
        if (code >= 0 && double_byte_to_cp932(n, code, ch)) {
          out += ch;
          i += 8;
          continue;
        }
      }
    }
    out.push_back(char(c));
    ++i;
  }
  return out;
}

bool dxf_utf8_to_cp932(std::string_view s, std::string& out) {
  std::string res, ch;
  res.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = 0;
    const size_t n = utf8_char(s, i, cp);
    if (n == 0) return false;
    if (n == 1) {
      res.push_back(s[i]);
    } else if (one_to_cp932(s.substr(i, n), cp, ch)) {
      res += ch;
    } else {
      append_escape(res, cp);
    }
    i += n;
  }
  out = std::move(res);
  return true;
}

}  // namespace cnvtext
