// The reader of the parameter file. No code page 932 literal here: the
// fuzz target compiles this file without that execution character set.
#include "prnfile.h"

namespace cashfig1 {

namespace {

// The next line (without its LF or CR LF); false at the end of the text.
bool next_line(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const size_t lf = rest.find('\n');
  line = rest.substr(0, lf);
  rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A decimal number of 0 to `most`, digits only (blanks around it allowed).
bool number(std::string_view s, int32_t most, int32_t& value) {
  s = trim(s);
  if (s.empty() || s.size() > 9) return false;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > most) return false;
  value = v;
  return true;
}

}  // namespace

PrnError parse_prn(std::string_view bytes, PrnFile& out) {
  if (bytes.size() > kMaxFileBytes) return PrnError::TooLarge;
  std::string_view rest = bytes, line;
  int32_t count = 0;
  if (!next_line(rest, line) || !number(line, kMaxParcels, count)) return PrnError::BadCount;
  PrnFile f;
  for (int32_t& font : f.fonts)
    if (!next_line(rest, line) || !number(line, 32767, font)) return PrnError::BadFont;
  if (!next_line(rest, line)) return PrnError::Short;
  for (int32_t i = 0; i < count; ++i) {
    if (!next_line(rest, line)) return PrnError::Short;
    if (line.size() > kMaxNameBytes) return PrnError::LongName;
    f.names.emplace_back(line);
  }
  out = std::move(f);
  return PrnError::None;
}

}  // namespace cashfig1
