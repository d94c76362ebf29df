// Relational tables: values of fields, as numbers and texts.
#include "rdb_internal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "qcore/text.h"

namespace rdb {

std::string_view text_of(const uint8_t* p) {
  if (!p) return {};
  return qor::trim(qor::pstr_view(p));
}

// Writes a text value with room for `cap` characters.
void put_text(uint8_t* dst, std::string_view s, size_t cap) {
  size_t n = qor::safe_cut(s, std::min(cap, s.size()));
  dst[0] = static_cast<uint8_t>(n);
  if (n) std::memcpy(dst + 1, s.data(), n);
}

// ------------------------------------------------------------ values

// The text of a number as printf's "%*d" and "%*.*f" give it in the C
// locale, made without printf: to_chars gives the same digits (rounded
// alike), the blanks before them fill the width.
int32_t format_field(const Field& f, const void* value, std::string& out) {
  char buf[320];  // a field of another writer may be up to 255 wide
  std::to_chars_result r;
  if (f.is_int()) {
    r = std::to_chars(buf, buf + sizeof buf, qor::ld_i32(value));
  } else if (f.is_real()) {
    double v = qor::ld_f64(value);
    if (!std::isfinite(v)) return RDB_RANGE;
    if (std::fabs(v) >= 1e20) return RDB_RANGE;
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, f.dec);
    // No "-0.00": a negative value that rounds to zero is written as zero.
    if (r.ec == std::errc() && buf[0] == '-' &&
        std::find_if(buf, r.ptr, [](char ch) { return ch >= '1' && ch <= '9'; }) == r.ptr)
      r = std::to_chars(buf, buf + sizeof buf, 0.0, std::chars_format::fixed, f.dec);
  } else {
    const auto* p = static_cast<const uint8_t*>(value);
    size_t len = std::min<size_t>(p[0], kRdbTextChars);
    std::string_view s(reinterpret_cast<const char*>(p + 1), len);
    out.assign(f.width, ' ');
    qor::put_fixed(out.data(), f.width, s);
    return RDB_OK;
  }
  if (r.ec != std::errc()) return RDB_RANGE;
  const size_t n = static_cast<size_t>(r.ptr - buf);
  if (n > f.width) return RDB_RANGE;
  out.assign(f.width - n, ' ');
  out.append(buf, n);
  return RDB_OK;
}

// The number in a field's text: blanks alone are 0.
int32_t parse_number(std::string_view s, double& v) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  v = 0;
  if (s.empty()) return RDB_OK;
  std::string_view body = s;
  bool neg = false;
  if (body.front() == '-' || body.front() == '+') {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  bool digit = false, point = false;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return RDB_RANGE;
    }
  }
  if (!digit) return RDB_RANGE;
  double x = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), x);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return RDB_RANGE;
  v = neg ? -x : x;
  return RDB_OK;
}

int32_t get_field(const Field& f, const uint8_t* rec, void* value) {
  std::string_view s(reinterpret_cast<const char*>(rec) + f.off, f.width);
  if (f.is_int() || f.is_real()) {
    double v;
    int32_t st = parse_number(s, v);
    if (f.is_real()) {
      qor::st_f64(value, st == RDB_OK ? v : 0.0);
      return st;
    }
    if (st == RDB_OK) {
      double r = std::round(v);
      if (r < -2147483648.0 || r > 2147483647.0) st = RDB_RANGE;
      else qor::st_i32(value, static_cast<int32_t>(r));
    }
    if (st != RDB_OK) qor::st_i32(value, 0);
    return st;
  }
  put_text(static_cast<uint8_t*>(value), s, kRdbTextChars);
  return RDB_OK;
}

int32_t field_of(Table* t, const uint8_t* name, int& f) {
  std::vector<int> fs;
  if (!parse_fields(*t, text_of(name), Prefer::Name, fs) || fs.size() != 1) return RDB_BAD_ARG;
  f = fs[0];
  return RDB_OK;
}

int32_t fields_text(Table* t, const uint8_t* rec, const uint8_t* spec, Prefer prefer,
                    std::string& s) {
  std::vector<int> fs;
  if (!rec || !parse_fields(*t, text_of(spec), prefer, fs)) return RDB_BAD_ARG;
  for (int f : fs)
    s.append(reinterpret_cast<const char*>(rec) + t->fields[f].off, t->fields[f].width);
  return RDB_OK;
}

}  // namespace rdb
