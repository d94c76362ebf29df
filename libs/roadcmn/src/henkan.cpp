// Row packing and the text-to-number routines of the road field-book
// tables.
#include "roadcmn/henkan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/utl.h"

namespace road {

namespace {

// Converts fixed-width text rows to binary records and back, and reads numbers out of
// length-prefixed strings. PACK_OR_RECORD walks the field list with one offset into the row and
// another into the record, and hands numeric fields to unpack_number or pack_number. Unpacking
// reads its numbers with the same atoint and atorea that serve ATOINT and ATOREA. No state is kept
// between calls: the field list alone fixes both layouts, so packing and unpacking need the same
// list in the same order.
constexpr size_t kRow = 512;
constexpr size_t kCap = 80;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view view80(const uint8_t* s) {
  // The length byte is capped at 80, so a larger value in it cannot carry the view past the 81
  // bytes of such a string.
  return {reinterpret_cast<const char*>(s + 1), std::min<size_t>(s[0], kCap)};
}

// Digits from the last to the first, each by its weight; a character that
// is no digit counts as 0. Wraps like the 32-bit arithmetic it stands for.
int32_t digits_value(std::string_view s) {
  uint32_t v = 0, w = 1;
  for (size_t i = s.size(); i-- > 0;) {
    const char c = s[i];
    // A skipped character still uses up its decimal place: "1a5" gives 5 + 0 + 100 = 105.
    if (c >= '0' && c <= '9') v += uint32_t(c - '0') * w;
    w *= 10u;
  }
  return static_cast<int32_t>(v);
}

int32_t atoint(std::string_view s) {
  s = trimmed(s);
  bool neg = false;
  if (!s.empty() && s.front() == '-') {
    neg = true;
    s.remove_prefix(1);
  }
  const int32_t v = digits_value(s);
  // The negation is done unsigned because negating the smallest 32-bit value as a signed number
  // would overflow.
  return neg ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

double atorea(std::string_view s) {
  s = trimmed(s);
  const size_t p = s.find('.');
  if (p == std::string_view::npos) return atoint(s);
  // The sign is taken from the text because the whole part can lose it: for "-0.5" whole is 0, and
  // only neg makes the result -0.5.
  const bool neg = !s.empty() && s.front() == '-';
  const double whole = atoint(s.substr(0, p));
  // The fraction by the digits written (the first 18: beyond them a real
  // holds nothing more).
  const std::string_view frac = trimmed(s.substr(p + 1)).substr(0, 18);
  uint64_t digits = 0;
  for (char c : frac) digits = digits * 10u + (c >= '0' && c <= '9' ? uint64_t(c - '0') : 0u);
  const double f = double(digits) / std::pow(10.0, double(frac.size()));
  return neg ? whole - f : whole + f;
}

// The field's name without its blank padding.
std::string_view name_of(const RDB_FIELD& f) {
  const size_t n = std::min<size_t>(f.name[0], 10);
  return qor::trim_right({reinterpret_cast<const char*>(f.name + 1), n});
}

// The characters of a "C" field's string that fit its width: a longer text
// is cut before a double-byte character that would cross the width.
size_t text_cut(const uint8_t* p, size_t len, size_t w) {
  if (len <= w) return len;
  size_t i = 0;
  while (i < w) {
    const size_t step = qor::is_lead(p[i]) ? 2 : 1;
    // With w = 5 and a double-byte character starting at index 4, 4 + 2 crosses the width, so the
    // cut is 4 and the packer leaves a blank in the last column.
    if (i + step > w) break;
    i += step;
  }
  return i;
}

bool is_kind_field(std::string_view name) { return name == "観測方法" || name == "種別"; }

// The right-justified text of an integer field, its first w characters.
void put_right(uint8_t* at, size_t w, const std::string& t) {
  std::string s = t.size() < w ? std::string(w - t.size(), ' ') + t : t;
  std::memcpy(at, s.data(), w);
}

void unpack_number(const RDB_FIELD& f, std::string_view text, uint8_t* rec) {
  std::string t(text);
  const std::string_view name = name_of(f);
  if (is_kind_field(name)) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    // Only the first character left after the blanks are gone is looked at: "C" becomes "12".
    // pack_number turns 10..15 back into A..F.
    if (!t.empty()) {
      const char c = t.front();
      if (c >= 'A' && c <= 'F') t = std::to_string(10 + (c - 'A'));
      else if (c >= 'a' && c <= 'f') t = std::to_string(10 + (c - 'a'));
    }
  }
  if (f.decimals == 0) {
    int32_t v = 0;
    if (name == "備考") {
      uint8_t s[81];
      qor::pstr_set(s, t, kCap);
      HEX_TO_INT(v, s);
    } else {
      v = atoint(t);
    }
    qor::st_i32(rec, v);
  } else {
    qor::st_f64(rec, atorea(t));
  }
}

void pack_number(const RDB_FIELD& f, const uint8_t* rec, uint8_t* at) {
  const size_t w = f.width;
  const std::string_view name = name_of(f);
  if (f.decimals == 0) {
    const int32_t v = qor::ld_i32(rec);
    std::string t;
    if (name == "備考") {
      uint8_t s[81] = {};
      INT_TO_HEX(v, s);
      t = std::string(qor::pstr_view(s));
    } else if (is_kind_field(name) && v >= 10 && v <= 15) {
      t = std::string(1, char('A' + (v - 10)));
    } else {
      t = std::to_string(v);
    }
    put_right(at, w, t);
  } else {
    uint8_t s[81] = {};
    // The places before the point are what the decimals and the point leave of the width: width 8
    // with 3 decimals gives 4.
    FMPR(qor::ld_f64(rec), int32_t(w) - f.decimals - 1, f.decimals, 0, s);
    std::string t(qor::pstr_view(s));
    if (t.size() < w) t.append(w - t.size(), ' ');
    std::memcpy(at, t.data(), w);
  }
}

}  // namespace

void ltrim(uint8_t* s) {
  std::string_view v = view80(s);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  // The view points into s itself, so the text is copied out before pstr_set writes over it.
  const std::string t(v);
  qor::pstr_set(s, t, kCap);
}

void RTRIM(uint8_t* s) {
  std::string_view v = view80(s);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  s[0] = static_cast<uint8_t>(v.size());
}

int32_t ATOINT(const uint8_t* s) { return atoint(view80(s)); }

double ATOREA(const uint8_t* s, int32_t /*decimals*/) { return atorea(view80(s)); }

void PACK_OR_RECORD(bool unpack, int16_t count, const RDB_FIELD* fields, uint8_t* record,
                    uint8_t* row) {
  size_t t = 0, r = 0;
  for (int i = 0; i < count && i < kRdbSlots; ++i) {
    const RDB_FIELD& f = fields[i];
    // Types L and D have fixed widths of 1 and 8; the width declared in the field is not consulted
    // for them.
    const size_t w = f.type == 'L' ? 1 : f.type == 'D' ? 8 : f.width;
    if (t + w > kRow) return;  // a row holds no more
    uint8_t* at = row + t;
    const std::string_view text(reinterpret_cast<const char*>(at), w);
    switch (f.type) {
      case 'C':
        if (unpack) {
          // The unpacked string takes the full field width as its length, so its trailing blanks
          // stay part of it.
          record[r] = static_cast<uint8_t>(w);
          std::memcpy(record + r + 1, at, w);
        } else {
          const size_t n = text_cut(record + r + 1, record[r], w);
          std::memset(at, ' ', w);
          std::memcpy(at, record + r + 1, n);
        }
        r += w + 1;
        break;
      case 'N':
        if (unpack) unpack_number(f, text, record + r);
        else pack_number(f, record + r, at);
        r += f.decimals == 0 ? 4 : 8;
        break;
      case 'L':
        if (unpack) record[r] = at[0] == 'T' ? 1 : 0;
        else at[0] = record[r] != 0 ? 'T' : 'F';
        r += 1;
        break;
      case 'D':
        if (unpack) {
          qor::st_i32(record + r, atoint(text));
        } else {
          const std::string d = std::to_string(qor::ld_i32(record + r));
          // A number that does not have eight characters is written as eight blanks, and blanks
          // unpack to 0, so 0 survives the round trip as an empty date.
          std::memcpy(at, d.size() == 8 ? d.data() : "        ", 8);
        }
        r += 4;
        break;
      default:
        return;  // no other field type is declared
    }
    t += w;
  }
}

}  // namespace road
