// Whole-character cutting, trimming and shortening of texts.
#include <algorithm>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "text_internal.h"

namespace cnvtext {

std::string cut_left(std::string_view s, int count) {
  count = std::min(count, 255);
  return std::string(s.substr(0, whole_cut(s, count, kSetA)));
}

size_t trim_end(std::string_view s, bool keep_first) {
  // Starts of the characters, walking from the first byte, so that a trail
  // byte 0x81 followed by "@" is never taken for a full-width blank.
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size();) {
    starts.push_back(i);
    i += qor::is_lead(static_cast<uint8_t>(s[i]), kSetA) ? 2 : 1;
  }
  size_t n = s.size();
  while (!starts.empty() && n > (keep_first ? 1u : 0u)) {
    size_t st = starts.back();
    std::string_view ch = s.substr(st, n - st);
    if (ch == " " || ch == "\x81\x40") {
      n = st;
      starts.pop_back();
    } else {
      break;
    }
  }
  return n;
}

std::string shorten(std::string_view s, int width, bool keep_first) {
  width = std::clamp(width, 0, 80);
  int len = static_cast<int>(std::min<size_t>(s.size(), 255));
  // Drop a lone lead byte at the end and the trailing blanks, until the
  // text ends in a whole character.
  for (;;) {
    if (len > 0 && byte_kind_b(s, len) == 1) --len;
    int trimmed = static_cast<int>(trim_end(s.substr(0, len), keep_first));
    bool lone = trimmed > 0 && byte_kind_b(s, trimmed) == 1;
    len = trimmed;
    if (!lone) break;
  }
  std::string out;
  if (len <= width) {
    out = s.substr(0, len);
  } else {
    int last = byte_kind_b(s, len) == 2 ? 2 : 1;
    int n = width - last - 2;
    if (n < 0) {
      // No room for the ellipsis and the last character.
      out = s.substr(0, whole_cut(s, width, kSetB));
    } else {
      if (n > 0 && byte_kind_b(s, n) == 1) --n;
      out = std::string(s.substr(0, n)) + "\x81\x63" + std::string(s.substr(len - last, last));
    }
  }
  if (static_cast<int>(out.size()) < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace cnvtext

extern "C" {

void BAISTCUT(const uint8_t* src80, int32_t spos, int32_t epos, uint8_t* result80) {
  using namespace cnvtext;
  const std::string src = arg(src80, 80);
  std::string_view s = src;
  const long len = static_cast<long>(s.size());
  if (spos == 0 || spos > epos || len < spos || len <= static_cast<long>(epos) - spos) {
    put(result80, src, 80);
    return;
  }
  if (spos > 1) {
    long p = 1;
    while (p < spos) p += qor::is_lead(static_cast<uint8_t>(s[p - 1]), kSetA) ? 2 : 1;
    s.remove_prefix(std::min<size_t>(s.size(), static_cast<size_t>(p - 1)));
    if (p > spos) --epos;  // a character across spos was dropped whole
    if (spos > epos) {
      put(result80, src, 80);
      return;
    }
  }
  if (static_cast<long>(s.size()) > epos) s = s.substr(0, whole_cut(s, epos, kSetA));
  put(result80, s, 80);
}

void LONGBAISTCUT(const uint8_t* src255, int32_t count, uint8_t* result255) {
  cnvtext::put(result255, cnvtext::cut_left(cnvtext::arg(src255, 255), count), 255);
}

void BAITRIMEND(const uint8_t* buf, int32_t* len) {
  if (!buf || !len || *len <= 0) return;
  std::string_view s(reinterpret_cast<const char*>(buf), static_cast<size_t>(*len));
  *len = static_cast<int32_t>(cnvtext::trim_end(s, true));
}

void BAISTSHORTEN(const uint8_t* src255, int32_t width, uint8_t* result80) {
  cnvtext::put(result80, cnvtext::shorten(cnvtext::arg(src255, 255), width, true), 80);
}

}  // extern "C"
