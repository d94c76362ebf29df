/*
 * Turns the lines of a message file into message bytes, one line to a message. read_messages
 * strips each line and skips blank and `#` lines; parse_message picks the encoding by the line's
 * first word and reads the value from the same stream. The put_ helpers append to `out`, so
 * parse_message empties it before it calls them. A refusal leaves its reason in `err`, which
 * read_messages prefixes with file and line before it stops.
 */
#include "message_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "numbers.h"
#include "qcore/text.h"

namespace qorhost {

namespace {

// Integer fields: a decimal value must fit the field's type; a "0x" value is
// the field's bit pattern and must fit its width.
struct IntField {
  const char* kind;
  size_t bytes;
  int64_t lo, hi;
};
constexpr IntField kIntFields[] = {
    {"i8", 1, INT8_MIN, INT8_MAX},
    {"u8", 1, 0, UINT8_MAX},
    {"i16", 2, INT16_MIN, INT16_MAX},
    {"i32", 4, INT32_MIN, INT32_MAX},
};

bool put_integer(const IntField& f, const std::string& v, std::string& out, std::string& err) {
  auto n = read_integer(v, true);
  if (!n) {
    err = std::string(f.kind) + " " + v + ": not a number";
    return false;
  }
  // One byte gives 0xFF, four bytes 0xFFFFFFFF. The shift is done in 64 bits, so a field of 8
  // bytes would shift by 64, which is undefined.
  int64_t max_bits = static_cast<int64_t>((uint64_t{1} << (8 * f.bytes)) - 1);
  // For i8, `0xFF` passes as a bit pattern and gives the same byte as `-1`, while a decimal `255`
  // is refused because it is above 127.
  if (n->hex ? n->value > max_bits : n->value < f.lo || n->value > f.hi) {
    char range[64];
    if (n->hex)
      std::snprintf(range, sizeof range, "0x0 to 0x%llX", static_cast<unsigned long long>(max_bits));
    else
      std::snprintf(range, sizeof range, "%lld to %lld", static_cast<long long>(f.lo),
                    static_cast<long long>(f.hi));
    err = std::string(f.kind) + " " + v + ": out of range (" + range + ")";
    return false;
  }
  auto u = static_cast<uint64_t>(n->value);  // little-endian, two's complement
  for (size_t i = 0; i < f.bytes; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
  return true;
}

template <typename Real>
bool put_real(const std::string& kind, const std::string& v, std::string& out, std::string& err) {
  const char* s = v.c_str();
  char* end = nullptr;
  // strtof and strtod set errno only on an error, so an old ERANGE would otherwise refuse a good
  // number.
  errno = 0;
  // Each type has its own parser so that the range is the field's: `1e39` is ERANGE as f32 but
  // fits f64.
  Real x;
  if constexpr (sizeof(Real) == 4)
    x = std::strtof(s, &end);
  else
    x = std::strtod(s, &end);
  if (end == s || *end) {
    err = kind + " " + v + ": not a number";
    return false;
  }
  if (errno == ERANGE) {
    err = kind + " " + v + ": out of range";
    return false;
  }
  out.append(reinterpret_cast<const char*>(&x), sizeof x);
  return true;
}

// A hexadecimal byte of a `hex` line ("0x" allowed).
bool put_hex_byte(const std::string& b, std::string& out, std::string& err) {
  std::string_view d = b;
  // from_chars takes no `0x` itself. A bare `0x` is too short to be stripped and then fails, since
  // parsing stops at the x.
  if (d.size() > 2 && d[0] == '0' && (d[1] == 'x' || d[1] == 'X')) d.remove_prefix(2);
  unsigned v = 0;
  auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), v, 16);
  if (d.empty() || ec != std::errc() || end != d.data() + d.size() || v > 255) {
    err = "hex " + b + ": not a byte";
    return false;
  }
  out += static_cast<char>(v);
  return true;
}

}  // namespace

bool parse_message(const std::string& line, std::string& out, std::string& err) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  out.clear();
  // Only the one space that ends the previous word goes; further spaces in front belong to the
  // text.
  auto rest = [&] {
    std::string r;
    std::getline(in, r);
    if (!r.empty() && r[0] == ' ') r.erase(0, 1);
    return r;
  };
  auto to_cp932 = [&](std::string& cp) {
    if (qor::utf8_to_cp932(rest(), cp)) return true;
    err = kind + ": the text has a character with no code page 932 form";
    return false;
  };
  if (kind == "hex") {
    std::string b;
    while (in >> b)
      if (!put_hex_byte(b, out, err)) return false;
    // `hex` without any bytes is accepted and gives an empty message.
    return true;
  }
  if (kind == "text" || kind == "text8" || kind == "text15") {
    size_t width = kind == "text8" ? 8 : kind == "text15" ? 15 : 0;
    if (!width) {
      std::string w;
      if (!(in >> w)) {
        err = "text: missing width";
        return false;
      }
      auto n = read_integer(w, false);
      if (!n || n->value < 1 || n->value > 65536) {
        err = "text " + w + ": the width must be 1 to 65536";
        return false;
      }
      width = static_cast<size_t>(n->value);
    }
    std::string cp;
    if (!to_cp932(cp)) return false;
    std::string field(width, ' ');
    qor::put_fixed(field.data(), width, cp);
    out = field;
    return true;
  }
  if (kind == "pstr") {  // length byte and text
    std::string cp;
    if (!to_cp932(cp)) return false;
    // The count must fit its single byte, so longer text is cut; `pstr AB` becomes 02 41 42.
    size_t n = qor::safe_cut(cp, 255);
    out += static_cast<char>(n);
    out += cp.substr(0, n);
    return true;
  }
  const IntField* field = nullptr;
  for (const auto& f : kIntFields)
    if (kind == f.kind) field = &f;
  if (!field && kind != "f32" && kind != "f64") {
    err = "unknown field kind " + kind;
    return false;
  }
  std::string v, extra;
  if (!(in >> v)) {
    err = kind + ": missing value";
    return false;
  }
  if (in >> extra) {
    err = kind + " " + v + " " + extra + ": one value expected";
    return false;
  }
  if (field) return put_integer(*field, v, out, err);
  if (kind == "f32") return put_real<float>(kind, v, out, err);
  return put_real<double>(kind, v, out, err);
}

// Appends to `msgs` without clearing it; after a refused line it still holds the messages of the
// lines before.
bool read_messages(const std::string& file, std::vector<std::string>& msgs, std::string& err) {
  std::ifstream in(file);
  if (!in) {
    err = "cannot read " + file;
    return false;
  }
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view t = qor::trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::string msg, why;
    if (!parse_message(std::string(t), msg, why)) {
      err = file + ":" + std::to_string(no) + ": " + why;
      return false;
    }
    msgs.push_back(msg);
  }
  return true;
}

}  // namespace qorhost
