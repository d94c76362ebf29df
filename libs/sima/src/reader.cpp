// SIMA record reader: fields, record kinds and the usability of a line.
#include "sima/reader.h"

#include "qcore/text.h"
#include "sima/text.h"

namespace sima {

namespace {

constexpr size_t kMaxLine = 255;
constexpr size_t kMaxField = 80;

// An 8-bit field (kinds, side, version): a value outside 0..255 reads as
// 255 rather than wrapping round to a small value of another meaning (a
// version of 259 is no version 3).
uint8_t byte_field(const std::string& f) {
  int32_t v = STRINT(f);
  return v < 0 || v > 255 ? 255 : static_cast<uint8_t>(v);
}

std::string cut(std::string s, size_t width) {
  STRCUT(s, width);
  return s;
}

// A lead byte without its trail byte at the end of a field (bytes that are
// no code page 932 text) is dropped rather than carried into a name.
void drop_broken_tail(std::string& s) {
  size_t i = 0;
  while (i < s.size()) i += qor::is_lead(static_cast<uint8_t>(s[i]), qor::LeadSet::Cp932) ? 2 : 1;
  if (i > s.size()) s.pop_back();
}

// Fields of a point line (A01, B01) from the number on; true when the name
// field was reached.
bool point_fields(std::string& line, SimaRecord& r, bool& y_reached) {
  std::string f;
  y_reached = false;
  r.has_xy = r.has_h = false;
  if (!MOJ_GET(line, f)) return false;
  r.number = cut(f, 6);
  if (!MOJ_GET(line, f)) return false;
  r.name = cut(f, 16);
  if (!MOJ_GET(line, f)) return true;
  r.x = STRREL(f);
  if (!MOJ_GET(line, f)) return true;
  y_reached = true;
  r.has_xy = !f.empty();
  r.y = STRREL(f);
  if (!MOJ_GET(line, f)) return true;
  r.has_h = !f.empty();
  r.h = STRREL(f);
  return true;
}

// Reals of C03 / E03: every one unset first; true when one was given.
bool optional_reals(std::string& line, SimaRecord& r, int count) {
  for (double& v : r.values) v = kUnset;
  bool any = false;
  std::string f;
  for (int i = 0; i < count; ++i) {
    if (!MOJ_GET(line, f)) break;
    if (f.empty()) continue;
    r.values[i] = STRREL(f);
    any = true;
  }
  return any;
}

}  // namespace

bool MOJ_GET(std::string& line, std::string& field) {
  size_t p = line.find(',');  // 0x2C is never a trail byte of code page 932
  bool ok = true;
  if (p == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = line.substr(0, p);
    line.erase(0, p + 1);
  }
  STRML(field);
  STRMR(field);
  STRCUT(field, kMaxField);
  drop_broken_tail(field);
  if (p == std::string::npos) ok = !field.empty();
  return ok;
}

int16_t GET_DATA_KBN(const std::string& field) {
  if (field.empty() || field[0] < 'A' || field[0] > 'Z') return kComment;
  int64_t kind = int64_t{field[0] - 64} * 100 + STRINT(std::string_view(field).substr(1));
  // A code whose number does not fit a kind is no record of any kind.
  if (kind < INT16_MIN || kind > INT16_MAX) return kComment;
  return static_cast<int16_t>(kind);
}

bool READ_SIMA(std::string& line, SimaRecord& r) {
  std::string f;
  if (!MOJ_GET(line, f)) return false;
  r = SimaRecord{};
  r.kind = GET_DATA_KBN(f);
  switch (r.kind) {
    case kA00: case kA99: case kC00: case kC99: case kD99: case kE00: case kE99:
    case kF99: case kComment:
      return true;
    case kA01: {
      bool y = false;
      point_fields(line, r, y);
      return y && r.has_xy;
    }
    case kB01: {
      bool y = false;
      return point_fields(line, r, y);
    }
    case kB03: case kF03:
      if (!MOJ_GET(line, f) || f.empty()) return false;
      r.values[0] = STRREL(f);
      return true;
    case kC01:
      if (!MOJ_GET(line, f)) return false;
      r.side = byte_field(f);
      if (!MOJ_GET(line, f)) return false;
      r.radius = STRREL(f);
      return true;
    case kC02:
      for (int i = 0; i < 3; ++i) {
        if (!MOJ_GET(line, f)) return false;
        r.values[i] = STRREL(f);
      }
      return true;
    case kC03:
      return optional_reals(line, r, 2);
    case kD00:
      if (!MOJ_GET(line, f)) return false;
      r.number = cut(f, 6);
      if (!MOJ_GET(line, f)) return false;
      r.name = cut(f, 16);
      if (!MOJ_GET(line, f)) return false;
      r.kind_code = byte_field(f);
      return true;
    case kE01:
      for (int i = 0; i < 3; ++i) {
        if (!MOJ_GET(line, f)) return false;
        r.corner_number[i] = cut(f, 6);
        if (!MOJ_GET(line, f)) return false;
        r.corner_name[i] = cut(f, 16);
      }
      return true;
    case kE03:
      return optional_reals(line, r, 5);
    case kF00:
      if (!MOJ_GET(line, f)) return false;
      r.number = cut(f, 6);
      if (!MOJ_GET(line, f)) return false;
      r.group = STRINT(f);
      if (!MOJ_GET(line, f)) return false;
      r.name = cut(f, 16);
      if (!MOJ_GET(line, f)) return false;
      r.kind_code = byte_field(f);
      return true;
    case kG00:
      if (!MOJ_GET(line, f)) return false;
      r.version = byte_field(f);
      if (MOJ_GET(line, f)) r.title = f;
      return true;
    default:
      return false;
  }
}

bool SimaLines::read_line(std::string& line) {
  line.clear();
  // Straight from the stream's buffer (as get() would, without its checks
  // on every byte); what follows the first 256 bytes of a line is passed
  // over unkept.
  constexpr int kEnd = std::char_traits<char>::eof();
  std::streambuf* sb = in_.good() ? in_.rdbuf() : nullptr;
  int c = sb ? sb->sbumpc() : kEnd;
  if (c == kEnd) {
    in_.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  while (c != kEnd && c != '\n') {
    if (line.size() <= kMaxLine) line += static_cast<char>(c);
    c = sb->sbumpc();
  }
  if (c == kEnd) in_.setstate(std::ios::eofbit);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  STRCUT(line, kMaxLine);  // the rest of a longer line is dropped
  return true;
}

bool SimaLines::next(SimaRecord& record) {
  while (read_line(line_))
    if (READ_SIMA(line_, record)) return true;
  return false;
}

}  // namespace sima
