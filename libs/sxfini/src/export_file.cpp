// SXFEXPT.INI: the export program's settings as the write-settings dialog
// and its line-kind and font sub-dialogs show and write them.
#include <array>

#include "lines.h"
#include "sxfini/sxfini.h"

namespace sxfini {

// A position here is the number held in line_kinds, so reordering the names changes what a stored
// number writes. Position 0 is also the fallback: an unknown name reads as 0, and an out-of-range
// number writes "continuous".
const std::array<const char*, kLineTypeCount> kLineTypes{
    "continuous", "dotted", "dashed", "dashed spaced", "chain",
    "dashed dotted", "long dashed dotted", "chain double dash",
    "long dashed double-dotted", "dashed double-dotted", "dashed triplicate-dotted",
    "long dashed triplicate-dotted", "double-dashed dotted",
    "double-dashed double-dotted", "double-dashed triplicate-dotted"};

// Slot i of ExportSettings::fonts belongs to kFontNumbers[i] and to kFontKeys[i], so the two
// arrays must keep the same order. Key 10, for instance, is slot 3.
const std::array<int32_t, kFontCount> kFontNumbers{0, 1, 2, 10, 11, 12, 98, 99};

namespace {

// Ties a key to the member that holds its value, so that parse_export and rewrite_export share one
// table and a key added there is both read and written.
struct IntKey {
  const char* name;
  int32_t ExportSettings::*field;
};
struct TextKey {
  const char* name;
  std::string ExportSettings::*field;
};

// These keys are matched in whatever section they stand; a "ZAHYOKEI = 2" below [CAD_FONT] still
// counts.
const std::array<IntKey, 9> kIntKeys{{
    {"EASY_MODE", &ExportSettings::easy_mode},
    {"RASTER_COPY", &ExportSettings::raster_copy},
    {"COPY_MODE", &ExportSettings::copy_mode},
    {"DISP_LOG", &ExportSettings::disp_log},
    {"CONTA_CVT", &ExportSettings::conta_cvt},
    {"ZAHYOKEI", &ExportSettings::zahyokei},
    {"USE_ZEROTRANS", &ExportSettings::use_zerotrans},
    {"CADSETOUT", &ExportSettings::cadsetout},
    {"ERRHOJO_TOLINE", &ExportSettings::errhojo_toline},
}};

const std::array<TextKey, 3> kTextKeys{{
    {"AUTHOR", &ExportSettings::author},
    {"ORGANIZATION", &ExportSettings::organization},
    {"RASTER_LAYER", &ExportSettings::raster_layer},
}};

// The keys of [CAD_FONT] as the file writes them, by kFontNumbers.
const std::array<const char*, kFontCount> kFontKeys{"0", "1", "2", "10", "11", "12", "98", "99"};

// The digit keys mean a line kind or a font depending on the section, so the line loop has to
// remember which table it is in. Under None a digit line means nothing.
enum class State { None, LineKinds, Fonts };

// Matches a header on its first ten characters, so text after the bracket does no harm. A line
// that is neither header returns the state it was given.
State next_state(std::string_view t, State state) {
  if (t.substr(0, 10) == "[CAD_LINE]") return State::LineKinds;
  if (t.substr(0, 10) == "[CAD_FONT]") return State::Fonts;
  return state;
}

// The line kind (0..6) of a line in the line-kind state, or -1.
int line_kind_of(std::string_view t) {
  if (t.empty() || t[0] < '0' || t[0] > '6') return -1;
  // The whole-key test turns away longer numbers: "10 = ..." begins with '1', but the next
  // character is '0', so the result is -1.
  return starts_with_key(t, t.substr(0, 1)) ? t[0] - '0' : -1;
}

// The font (index into kFontNumbers) of a line in the font state, or -1.
// The one-digit keys need a blank after the digit, as the delivered files
// write them ("0 = ..."); "1=" is no font line.
int font_of(std::string_view t) {
  // "10 = ..." passes over key "1", since its second character is no blank, and goes on to match
  // key "10" at index 3.
  for (int i = 0; i < kFontCount; ++i) {
    const std::string_view key = kFontKeys[i];
    if (key.size() == 1 ? t.size() >= 2 && t[0] == key[0] && t[1] == ' '
                        : starts_with_key(t, key))
      return i;
  }
  return -1;
}

// Exact, case-sensitive comparison; a name not in the table gives 0, the same as "continuous".
int line_type_index(std::string_view name) {
  for (int i = 0; i < kLineTypeCount; ++i)
    if (name == kLineTypes[i]) return i;
  return 0;
}

}  // namespace

ExportSettings parse_export(std::string_view text) {
  ExportSettings s;
  State state = State::None;
  for (const Line& line : split_lines(text)) {
    const std::string_view t = trim_left(line.text);
    if (t.empty()) continue;
    state = next_state(t, state);
    // With duplicate keys the last readable value wins, because read_int leaves the field alone
    // when a line holds no integer.
    for (const IntKey& k : kIntKeys)
      if (starts_with_key(t, k.name)) read_int(t, s.*k.field);
    for (const TextKey& k : kTextKeys)
      if (starts_with_key(t, k.name)) read_quoted(t, s.*k.field);
    std::string value;
    if (state == State::LineKinds) {
      const int kind = line_kind_of(t);
      if (kind >= 0 && read_quoted(t, value)) s.line_kinds[kind] = line_type_index(value);
    } else if (state == State::Fonts) {
      const int font = font_of(t);
      if (font >= 0 && read_quoted(t, value)) s.fonts[font] = std::move(value);
    }
  }
  return s;
}

// Rebuilds the lines whose keys it knows and copies the others. It never adds a line, so a setting
// whose key the text lacks is not stored.
std::string rewrite_export(std::string_view text, const ExportSettings& s) {
  std::string out;
  out.reserve(text.size() + 64);
  State state = State::None;
  for (const Line& line : split_lines(text)) {
    // Keys are recognised on the first 80 bytes of a line.
    const std::string_view t = trim_left(line.text.substr(0, 80));
    state = next_state(t, state);
    std::string replaced;
    bool done = false;
    for (const IntKey& k : kIntKeys)
      if (starts_with_key(t, k.name)) replaced = int_line(k.name, s.*k.field), done = true;
    for (const TextKey& k : kTextKeys)
      if (starts_with_key(t, k.name)) replaced = quoted_line(k.name, s.*k.field), done = true;
    if (state == State::LineKinds) {
      const int kind = line_kind_of(t);
      // Kind 0 is read by parse_export but not written here: its line stays as it stands, whatever
      // line_kinds[0] holds.
      if (kind >= 1) {
        const int32_t type = s.line_kinds[kind];
        // The range check keeps a bad number in the settings from indexing outside the table.
        const char* name = type >= 0 && type < kLineTypeCount ? kLineTypes[type] : kLineTypes[0];
        replaced = quoted_line(std::to_string(kind), name);
        done = true;
      }
    } else if (state == State::Fonts) {
      const int font = font_of(t);
      if (font >= 0) replaced = quoted_line(kFontKeys[font], s.fonts[font]), done = true;
    }
    // An untouched line is copied from line.text, not from the trimmed and shortened t, so its
    // leading blanks and the bytes past the 80th survive.
    out += done ? std::string_view(replaced) : line.text;
    out += line.end;
  }
  return out;
}

}  // namespace sxfini
