// Byte-kind tests of code page 932 text (lead- and trail-byte set B).
#include "cnvtext/cnvtext.h"
#include "text_internal.h"

namespace cnvtext {

// Answers 0 for a single byte, 1 for a lead byte and 2 for a trail byte at 1-based position n. The
// walk must start at the first byte, since a trail byte can have a lead byte's value: a lead at 1
// moves i to 3, past n = 2, hence 2.
int byte_kind_b(std::string_view s, int n) {
  int i = 1;
  while (i < n) {
    // Positions past the end read as 0.
    uint8_t c = i <= static_cast<int>(s.size()) ? static_cast<uint8_t>(s[i - 1]) : 0;
    i += qor::is_lead(c, kSetB) ? 2 : 1;
  }
  if (i > n) return 2;
  uint8_t c = n <= static_cast<int>(s.size()) ? static_cast<uint8_t>(s[n - 1]) : 0;
  return qor::is_lead(c, kSetB) ? 1 : 0;
}

size_t whole_cut(std::string_view s, long count, qor::LeadSet set) {
  if (count <= 0) return 0;
  size_t limit = std::min(s.size(), static_cast<size_t>(count));
  size_t i = 0;
  while (i < limit) {
    size_t step = qor::is_lead(static_cast<uint8_t>(s[i]), set) ? 2 : 1;
    // A character straddling the limit is left out: two double-byte characters with count 3 give
    // 2.
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

std::string arg(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view v = qor::pstr_view(p);
  return std::string(v.substr(0, std::min(v.size(), cap)));
}

// The buffer needs cap + 1 bytes, and cap may not exceed 255, because p[0] holds the length.
void put(uint8_t* p, std::string_view s, size_t cap) {
  if (!p) return;
  if (s.size() > cap) s = s.substr(0, whole_cut(s, static_cast<long>(cap), kSetA));
  p[0] = static_cast<uint8_t>(s.size());
  for (size_t i = 0; i < s.size(); ++i) p[1 + i] = static_cast<uint8_t>(s[i]);
}

}  // namespace cnvtext

extern "C" {

bool BAICHKST(uint8_t c) { return qor::is_lead(c, cnvtext::kSetB); }

bool BAICHKEND(uint8_t c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

int16_t BAICHKPOS(const uint8_t* buf, int32_t n) {
  // Matches what byte_kind_b answers for n below 1.
  if (!buf || n < 1) return 2;
  // Only the bytes up to n are looked at.
  return static_cast<int16_t>(
      cnvtext::byte_kind_b(std::string_view(reinterpret_cast<const char*>(buf), n), n));
}

}  // extern "C"
