// Reading the drawing conditions and applying them.
#include "conditions.h"

#include <algorithm>
#include <cmath>

#include "metafile/resources.h"
#include "qcore/text.h"

namespace gdimet {

namespace {

// `needle` among the characters of `hay` (never across a character).
bool contains(std::string_view hay, std::string_view needle) {
  for (size_t k = 0; k + needle.size() <= hay.size();) {
    if (hay.compare(k, needle.size(), needle) == 0) return true;
    k += qor::is_lead(uint8_t(hay[k]), qor::LeadSet::Cp932) && k + 1 < hay.size() ? 2 : 1;
  }
  return false;
}

// Folds only the ASCII letters, so "[Mode]" and "[MODE]" are the same section whatever the locale;
// names of different byte length never match.
bool same_section(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const char x = a[k] >= 'a' && a[k] <= 'z' ? char(a[k] - 32) : a[k];
    const char y = b[k] >= 'a' && b[k] <= 'z' ? char(b[k] - 32) : b[k];
    if (x != y) return false;
  }
  return true;
}

// A carriage return is dropped only at the end, which lets files with CR LF line ends read like
// those with LF alone. The result is a view into the caller's text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The lines "name=value" of a section, as much as the section buffer holds.
std::vector<std::string_view> section_lines(std::string_view text, std::string_view section) {
  // The entries are views into `text`, so the text must outlive the returned list.
  std::vector<std::string_view> out;
  bool in = false;
  size_t held = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(at, end - at));
    at = end + 1;
    if (!line.empty() && line.front() == '[') {
      // A header without its closing bracket ends the current section and opens none. A section of
      // the same name further down adds to the same list and counts against the same byte limit.
      const size_t close = line.find(']');
      in = close != std::string_view::npos && same_section(trim(line.substr(1, close - 1)), section);
      continue;
    }
    if (!in || line.empty() || line.front() == ';' || line.find('=') == std::string_view::npos) continue;
    // Every line costs its bytes plus one, and one more byte must stay free at the end. With lines
    // of 10 bytes, 372 fit: the last is taken at 4081 held, as 4081 + 12 is 4093. The first line
    // that does not fit ends the reading, even if a shorter one follows.
    if (held + line.size() + 2 > DrawingConditions::kSectionBytes) break;
    held += line.size() + 1;
    out.push_back(line);
  }
  return out;
}

// A decimal integer as a plain conversion reads it (0 without digits).
int32_t to_int(std::string_view s) {
  s = trim(s);
  bool neg = false;
  size_t k = 0;
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) neg = s[k] == '-', ++k;
  int64_t v = 0;
  // Reading stops at the first character that is no digit, so "12abc" gives 12. Capping at each
  // digit keeps the 64-bit product from overflowing however long the number is.
  for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) v = std::min<int64_t>(v * 10 + (s[k] - '0'), INT32_MAX);
  return int32_t(neg ? -v : v);
}

// The values after the name: tokens split at "=" and ",".
std::vector<int32_t> values(std::string_view line) {
  // "a=3,5,0" gives 3, 5, 0. An empty token still takes its place as 0, so "a=3,,1" gives 3, 0, 1
  // and later values do not shift.
  std::vector<int32_t> v;
  size_t at = line.find('=');
  while (at != std::string_view::npos) {
    const size_t next = line.find_first_of("=,", at + 1);
    v.push_back(to_int(line.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1)));
    at = next;
  }
  return v;
}

// A 0 in the table entry stands for any layer or any colour: the entry 0,5 matches colour 5 on
// every layer.
bool matches(int32_t el, int32_t ec, int32_t layer, int32_t k) {
  return (el == 0 || el == layer) && (ec == 0 || ec == k);
}

uint32_t component(int32_t v) { return uint32_t(std::clamp(v, 0, 255)); }

}  // namespace

void DrawingConditions::read(const char* file) {
  widths_.clear(), pens_.clear(), paints_.clear();
  brightness_ = 100;
  if (!file || !*file) return;
  // The tables store numbers, not views, so the file's text is needed only during this call.
  read_text(metafile::read_suite_file(file));
}

void DrawingConditions::read_text(std::string_view text) {
  widths_.clear(), pens_.clear(), paints_.clear();
  brightness_ = 100;
  for (std::string_view line : section_lines(text, "モード")) {
    const std::string_view name = line.substr(0, line.find('='));
    const std::vector<int32_t> v = values(line);
    const int32_t value = v.empty() ? 0 : v[0];
    // The name need only contain the word, and the first test that succeeds decides: a name
    // holding both 色 and 線種 sets the colour mode alone. A mode not named in the file is left as it
    // was.
    if (contains(name, "色")) color_mode_ = value;
    else if (contains(name, "線種")) style_mode_ = value;
    else if (contains(name, "線幅")) width_mode_ = value;
  }
  for (std::string_view line : section_lines(text, "線幅")) {
    const std::vector<int32_t> v = values(line);
    // Lines with fewer than three values are skipped without using up a place, values past the
    // third are ignored, and entries past the table size are dropped.
    if (widths_.size() < kTableSize && v.size() >= 3) widths_.push_back({v[0], v[1], v[2]});
  }
  for (auto [section, table] : {std::pair{"ペン", &pens_}, std::pair{"ペイント", &paints_}}) {
    for (std::string_view line : section_lines(text, section)) {
      const std::vector<int32_t> v = values(line);
      if (table->size() < kTableSize && v.size() >= 5) table->push_back({v[0], v[1], v[2], v[3], v[4]});
    }
  }
  for (std::string_view line : section_lines(text, "色")) {
    const std::string_view name = trim(line.substr(0, line.find('=')));
    // Unlike the modes, this name must match exactly. If it is given twice, the last one counts.
    if (name == "照度") {
      const std::vector<int32_t> v = values(line);
      brightness_ = v.empty() ? 0 : v[0];
    }
  }
}

uint32_t DrawingConditions::pen_color(int32_t layer, int32_t k, uint32_t palette) const {
  // Red is in the lowest byte: 0x00FF0000 splits into r 0, g 0, b 255.
  int32_t r = int32_t(palette & 255), g = int32_t(palette >> 8 & 255), b = int32_t(palette >> 16 & 255);
  for (const Override& o : pens_)
    if (matches(o.layer, o.color, layer, k)) {
      // File order decides, so an entry for one layer has to stand before an entry for any layer
      // to have an effect.
      r = o.r, g = o.g, b = o.b;
      break;
    }
  // Brightness: every component scaled, and kept within a byte (a
  // brightness above 100 saturates instead of wrapping).
  auto lit = [&](int32_t v) { return component(metafile::round_half(double(v) * brightness_ / 100.0)); };
  // An override is scaled like a palette colour and clamped only afterwards: 300 at brightness 50
  // gives 150, not 127 or 128.
  return metafile::rgb(lit(r), lit(g), lit(b));
}

// Brightness plays no part here. Override values are clamped to 0 to 255, and a palette colour
// without a match is returned unchanged.
uint32_t DrawingConditions::paint_color(int32_t layer, int32_t k, uint32_t palette) const {
  for (const Override& o : paints_)
    if (matches(o.layer, o.color, layer, k)) return metafile::rgb(component(o.r), component(o.g), component(o.b));
  return palette;
}

int32_t DrawingConditions::pen_width(int32_t layer, int32_t k, int32_t w) const {
  // Layer 0 keeps its width even where an entry is for any layer: 0,7,3 gives width 3 to colour 7
  // on layer 2 but not on layer 0.
  if (layer == 0) return w;
  for (const Width& e : widths_)
    if (matches(e.layer, e.color, layer, k)) return e.width;
  return w;
}

}  // namespace gdimet
