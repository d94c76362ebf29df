// The attribute services: drawing values of the SXF codes a feature carries.
#include <sxfimprt/converter.h>
#include <sxfimprt/numeric.h>

#include <cstring>

namespace sxfimprt {

namespace {

// Folds only the letters A to Z, so the result does not depend on the locale and other bytes must
// match exactly.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// One predefined line kind: the SXF name to match, the drawing's kind number and the name stored
// with it.
struct NamedKind {
  const char* sxf;
  int16_t kind;
  const char* name;
};

// Several SXF names share a kind number: "dashed" and "dashed spaced" are both 2, and only the
// stored name tells them apart.
constexpr NamedKind kNamedKinds[] = {
    {"continuous", 0, ""},
    {"dotted", 1, "$$SXF点線"},
    {"dashed", 2, "$$SXF破線"},
    {"dashed spaced", 2, "$$SXF跳び破線"},
    {"long dashed dotted", 3, "$$SXF一点長鎖線"},
    {"chain", 3, "$$SXF一点鎖線"},
    {"dashed dotted", 3, "$$SXF一点短鎖線"},
    {"long dashed double-dotted", 4, "$$SXF二点長鎖線"},
    {"chain double dash", 4, "$$SXF二点鎖線"},
    {"dashed double-dotted", 4, "$$SXF二点短鎖線"},
    {"long dashed triplicate-dotted", 5, "$$SXF三点長鎖線"},
    {"dashed triplicate-dotted", 5, "$$SXF三点短鎖線"},
    {"double-dashed dotted", 6, "$$SXF一点二短鎖線"},
    {"double-dashed double-dotted", 6, "$$SXF二点二短鎖線"},
    {"double-dashed triplicate-dotted", 6, "$$SXF三点二短鎖線"},
};

// The kind of a user line kind from its segments.
int16_t user_kind(const LineKindEntry& e, bool to_extended) {
  const float* s = e.pitch;
  // Pitches are compared after rounding to hundredths, so small float differences do not change
  // the kind.
  auto eq = [](float a, float b) { return equal_hundredths(a, b); };
  int16_t kind;
  switch (e.segments) {
    case 2: kind = eq(s[0], 0.25f) && eq(s[1], 1.5f) ? 1 : 2; break;
    // Equal second and fourth pitches give 3, unequal ones 6: 12, 3, 1, 3 is kind 3, but 12, 3, 1,
    // 2 is kind 6. The longer patterns below also compare the inner even positions; the first
    // pitch is never compared.
    case 4: kind = eq(s[1], s[3]) ? 3 : 6; break;
    case 6: kind = eq(s[1], s[3]) && eq(s[3], s[5]) && eq(s[2], s[4]) ? 4 : 6; break;
    case 8: kind = eq(s[1], s[3]) && eq(s[3], s[5]) && eq(s[5], s[7]) && eq(s[2], s[4]) && eq(s[4], s[6]) ? 5 : 6; break;
    default: return 0;
  }
  // The setting replaces kinds 1 to 5 with 6, but not the 0 of other segment counts, which has
  // already been returned.
  return to_extended ? int16_t(6) : kind;
}

bool vertical_name(const std::string& name) {
  // Accepts the ordinary or the full-width at sign, and only at the start of the name.
  return (!name.empty() && name[0] == '@') || name.rfind("＠", 0) == 0;
}

// Red is the lowest byte: 255, 128, 0 gives 0x0080FF.
uint32_t rgbf(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

}  // namespace

// An empty figure name means the sheet. Layer 1 is the fallback for a missing sheet, an unknown
// figure and a code without a mapping.
int32_t SxfConverter::LayerNumber(dfa_dbcb&, int32_t layer_code, const std::string& figure_name) const {
  const LayeredAssembly* a = nullptr;
  if (figure_name.empty()) {
    a = sheet.get();
  } else {
    a = FindFigure(figure_name);
  }
  if (!a) return 1;
  auto it = a->layer_map.find(layer_code);
  return it == a->layer_map.end() ? 1 : it->second;
}

void SxfConverter::LineKind(dfa_dbcb&, int32_t line_kind_code, LineAttributes& out) const {
  auto it = line_kinds.find(line_kind_code);
  // An unknown code leaves the caller's attributes as they were.
  if (it == line_kinds.end()) return;
  const LineKindEntry& e = it->second;
  // -1 stands for no match, because 0 is itself a valid kind.
  int16_t kind = -1;
  std::string name;
  for (const NamedKind& k : kNamedKinds) {
    if (!same_ignoring_case(e.name, k.sxf)) continue;
    kind = k.kind;
    name = k.name;
    break;
  }
  if (kind < 0) {
    kind = user_kind(e, settings.user_to_extended);
    name = e.name;
  }
  // Limits the count to the ten entries of pitch, which also fill the space up to the name: 3 + 10
  // * 4 = 43.
  const int count = e.segments < 0 ? 0 : e.segments > 10 ? 10 : e.segments;
  // Layout: kind in bytes 0 and 1, count in byte 2, pitches from byte 3, name from byte 43.
  // Pitches beyond the count are not written. memcpy is used because the floats start at an odd
  // offset.
  std::memcpy(out.bytes, &kind, 2);
  out.bytes[2] = static_cast<uint8_t>(count);
  std::memcpy(out.bytes + 3, e.pitch, sizeof(float) * static_cast<size_t>(count));
  // One byte is kept back for the terminator, so a long name is cut.
  const size_t n = std::min<size_t>(name.size(), sizeof out.bytes - 43 - 1);
  std::memcpy(out.bytes + 43, name.data(), n);
  out.bytes[43 + n] = 0;
}

int16_t SxfConverter::PenNumber(dfa_dbcb& drawing, int32_t colour_code, int32_t width_code) const {
  // A negative code is a colour used directly as the pen: -20 gives pen 20 whatever the width, and
  // its RGB value is stored in the drawing if the colour is known.
  if (colour_code < 0) {
    const int32_t own = -colour_code;
    auto it = colours.find(own);
    if (it != colours.end())
      db_put_colorinfo(&drawing, static_cast<int16_t>(own), rgbf(it->second.red, it->second.green, it->second.blue));
    return static_cast<int16_t>(own);
  }
  int32_t w = 1;
  if (width_code != 0) {
    auto it = widths.find(width_code);
    // A width missing from the table is taken as the width number itself; code 0 keeps number 1.
    w = it != widths.end() ? it->second.number : width_code;
  }
  auto c = colours.find(colour_code);
  const int16_t pen_colour = c != colours.end() ? c->second.pen : int16_t(0);
  // Each width owns a block of pen_mode pens: with pen_mode 16, width number 3 and pen colour 5
  // this is 16 * 2 + 5 = 37.
  const auto pen = static_cast<int16_t>(pen_mode * (w - 1) + pen_colour);
  db_put_peninfo(&drawing, pen, static_cast<int16_t>(w), pen_colour);
  return pen;
}

int16_t SxfConverter::PaintNumber(dfa_dbcb&, int32_t colour_code) const {
  auto it = paint_colours.find(colour_code);
  // Paint 1 serves both for an unknown colour and for one still waiting for its number.
  return it == paint_colours.end() || it->second.number < 0 ? int16_t(1) : it->second.number;
}

void SxfConverter::AddFillColour(int32_t colour_code) {
  // A repeated colour keeps its entry, and with it a number already given.
  if (!paint_colours.count(colour_code)) paint_colours[colour_code] = PaintEntry{colour_code, -1};
}

int16_t SxfConverter::FontNumber(dfa_dbcb&, int32_t font_code) const {
  auto it = fonts.find(font_code);
  // 101 is the answer for an unknown code only; a font not yet registered gives its -1, so
  // registration must come first.
  return it == fonts.end() ? int16_t(101) : it->second.number;
}

bool SxfConverter::IsVerticalFontCode(int32_t font_code) const {
  auto it = fonts.find(font_code);
  return it != fonts.end() && vertical_name(it->second.drawing_name);
}

bool SxfConverter::IsVerticalFontNumber(dfa_dbcb& drawing, int16_t font_number) const {
  uint8_t kind = 0;
  char font_name[19] = {}, face[81] = {};
  // An answer of 0 counts as not vertical. The test uses the font name, not the face.
  if (db_getqorfontinfomation(&drawing, font_number, &kind, font_name, face) == 0) return false;
  return vertical_name(font_name);
}

bool SxfConverter::FindEnvironmentFont(const std::string& face, bool& variable_pitch) const {
  return environment_fonts.find(face, variable_pitch);
}

// The figure stays owned by the map; null means there is none of that name, which LayerNumber
// relies on.
LayeredAssembly* SxfConverter::FindFigure(const std::string& name) const {
  auto it = figures.find(name);
  return it == figures.end() ? nullptr : it->second.get();
}

bool SxfConverter::FindPartNumber(const std::string& name, int32_t& number) const {
  // Cut to 256 bytes exactly as in AddPartNumber, or long names would never be found. Names that
  // agree in their first 256 bytes share one number.
  auto it = parts.find(name.substr(0, 256));
  if (it == parts.end()) return false;
  number = it->second;
  return true;
}

// Adding a name again replaces its number.
void SxfConverter::AddPartNumber(const std::string& name, int32_t number) { parts[name.substr(0, 256)] = number; }

}  // namespace sxfimprt
