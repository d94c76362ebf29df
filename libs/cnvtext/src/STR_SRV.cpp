// Character counts, searches and blanks of the converter's texts (lead
// bytes of set A). Blanks (0x20) and tabs (0x09) are never trail bytes, so
// they are removed byte by byte.
#include <algorithm>
#include <string>

#include "cnvtext/cnvtext.h"
#include "qcore/char_find.h"
#include "text_internal.h"

namespace cnvtext {

namespace {

bool lead_a(char c) { return qor::is_lead(static_cast<uint8_t>(c), kSetA); }

// Characters that start within the first `bound` bytes of `s` (a lead byte
// at the last position counts as one).
int16_t walk_count(std::string_view s, size_t bound, int16_t* half = nullptr, int16_t* all = nullptr) {
  bound = std::min(bound, s.size());
  int16_t n = 0, h = 0, a = 0;
  for (size_t i = 0; i < bound; ++i) {
    if (lead_a(s[i])) {
      ++i;
      ++a;
    } else {
      ++h;
    }
    ++n;
  }
  if (half) *half = h;
  if (all) *all = a;
  return n;
}

void remove_bytes(uint8_t* p, size_t cap, std::string_view bytes) {
  if (!p) return;
  std::string s = arg(p, cap);
  s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return bytes.find(c) != bytes.npos; }), s.end());
  put(p, s, cap);
}

}  // namespace

}  // namespace cnvtext

using cnvtext::arg;
using cnvtext::put;

extern "C" {

bool STRSRV_ISSHIFTJIS_FIRSTCHAR(uint8_t code) { return qor::is_lead(code, cnvtext::kSetA); }

int16_t BAILENGTHLONG(const uint8_t* st) { return st ? cnvtext::walk_count(arg(st, 255), 255) : 0; }

int16_t BAILENG(const uint8_t* s) { return BAILENGTHLONG(s); }

int16_t BAIPOS(int16_t idx, const uint8_t* st) {
  if (!st || idx < 1) return 0;
  return cnvtext::walk_count(arg(st, 80), static_cast<size_t>(idx));
}

void GETCOUNTHANZENLONGSTRING(const uint8_t* st, int16_t* half_count, int16_t* all_count) {
  int16_t h = 0, a = 0;
  if (st) cnvtext::walk_count(arg(st, 255), 255, &h, &a);
  if (half_count) *half_count = h;
  if (all_count) *all_count = a;
}

int16_t POSCHARLONGSTRING(const uint8_t* ch, const uint8_t* st) {
  if (!ch || !st) return 0;
  const std::string c = arg(ch, 255), s = arg(st, 255);
  if (c.size() == 1) {
    for (size_t i = 0; i < s.size(); ++i) {
      if (qor::is_lead(static_cast<uint8_t>(s[i]), cnvtext::kSetA))
        ++i;
      else if (s[i] == c[0])
        return static_cast<int16_t>(i + 1);
    }
    return 0;
  }
  if (c.empty()) return 0;
  size_t p = s.find(c);
  return p == std::string::npos ? 0 : static_cast<int16_t>(p + 1);
}

void MAKELAYERGASOUNAME(int16_t layno, uint8_t* gasou) {
  if (!gasou) return;
  std::string n = std::to_string(layno);
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  put(gasou, "LAYER" + n, 16);
}

void SPACE_DEL(uint8_t* moji) { cnvtext::remove_bytes(moji, 80, " "); }

void SSPCDEL(uint8_t* s) { SPACE_DEL(s); }

void LONGSTRINGSPACEDEL(uint8_t* moji) { cnvtext::remove_bytes(moji, 255, "\t "); }

bool STRINGSPACECHECK(const uint8_t* moji) {
  if (!moji) return true;
  qor::PStr s(arg(moji, 255));
  LONGSTRINGSPACEDEL(s.raw());
  static constexpr std::string_view wide_blank = "　";
  // Full-width blanks, found only where a character starts.
  for (size_t p; (p = qor::find_at_char(s.str(), wide_blank)) > 0;) {
    std::string t = s.str();
    t.erase(static_cast<size_t>(p - 1), 2);
    s = qor::PStr(t);
  }
  return s.len == 0;
}

void STRINGSPACEEDIT(int16_t kbn, int16_t len, uint8_t* str) {
  if (!str) return;
  const size_t want = static_cast<size_t>(std::clamp<int>(len, 0, 80));
  auto pad = [&](std::string& s) {
    if (s.size() < want) s.insert(kbn == 0 ? 0 : s.size(), want - s.size(), ' ');
  };
  std::string s = arg(str, 80);
  pad(s);
  s = qor::copy_chars(qor::PStr(s).str(), static_cast<int32_t>(want), 1);
  pad(s);  // the blank that stands for a double-byte character cut at the end
  put(str, s, 80);
}

void UPCASE(uint8_t* s) {
  if (!s) return;
  const size_t n = s[0];
  for (size_t i = 1; i <= n; ++i) {
    if (qor::is_lead(s[i], cnvtext::kSetA))
      ++i;
    else if (s[i] >= 'a' && s[i] <= 'z')
      s[i] = static_cast<uint8_t>(s[i] - 'a' + 'A');
  }
}

void LONGUPCASE(uint8_t* s) { UPCASE(s); }

}  // extern "C"
