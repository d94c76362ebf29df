/*
 * Reads the library's tables into the converter in a fixed order: layers, colours, line kinds,
 * widths and fonts, with predefined entries ahead of user ones. The first table to fail ends the
 * run with its own code, from 10 to 16, and what was stored before it stays. Layers are appended
 * as they come, while the others are stored under their record number, where a repeated number
 * replaces the earlier entry. Predefined line kinds and standard fonts are looked up by name in
 * the lists below.
 */
#include <sxfimprt/colour_table.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/tables.h>

#include <common_lib/sxf_records.h>
#include <qcore/text.h>

#include <cstring>

namespace sxfimprt {

namespace {

// A name that fills the whole field has no terminator, so the length is bounded by the field.
std::string text_of(const char (&field)[sxf::kTextBytes]) { return std::string(field, strnlen(field, sizeof field)); }

// Folds A to Z alone and does not depend on the locale.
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

struct PredefinedKind {
  const char* name;
  int count;
  // Holds up to ten lengths; those past `count` are zero.
  float segments[10];
};

constexpr PredefinedKind kPredefinedKinds[] = {
    {"continuous", 0, {}},
    {"dashed", 2, {6, 1.5f}},
    {"dashed spaced", 2, {6, 6}},
    {"long dashed dotted", 4, {12, 1.5f, 0.25f, 1.5f}},
    {"long dashed double-dotted", 6, {12, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
    {"long dashed triplicate-dotted", 8, {12, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
    {"dotted", 2, {0.25f, 1.5f}},
    {"chain", 4, {12, 1.5f, 3.5f, 1.5f}},
    {"chain double dash", 6, {12, 1.5f, 3.5f, 1.5f, 3.5f, 1.5f}},
    {"dashed dotted", 4, {6, 1.5f, 0.25f, 1.5f}},
    {"double-dashed dotted", 6, {6, 1.5f, 6, 1.5f, 0.25f, 1.5f}},
    {"dashed double-dotted", 6, {6, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
    {"double-dashed double-dotted", 8, {6, 1.5f, 6, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
    {"dashed triplicate-dotted", 8, {6, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
    {"double-dashed triplicate-dotted", 10, {6, 1.5f, 6, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f, 0.25f, 1.5f}},
};

struct StandardFont {
  const char* sxf;
  const char* drawing;
  int16_t number;
};

// The two spellings differ in the half-width fonts: the SXF name has full-width brackets, the
// drawing name plain ones. The SXF name must match byte for byte.
constexpr StandardFont kStandardFonts[] = {
    {"ＭＳ ゴシック", "ＭＳ ゴシック", 101},
    {"ＭＳ 明朝", "ＭＳ 明朝", 100},
    {"標準体", "標準体", 0},
    {"明朝体", "明朝体", 1},
    {"高品位体", "高品位体", 2},
    {"標準体（半角）", "標準体(半角)", 10},
    {"明朝体（半角）", "明朝体(半角)", 11},
    {"高品位体（半角）", "高品位体(半角)", 12},
    {"ＲＯＭ（半角）", "ＲＯＭ(半角)", 98},
    {"ＲＯＭ", "ＲＯＭ", 99},
};

// One table: every record the library hands out goes to `take`. Library
// failures and exceptions end the table with `code`.
template <class Record, class Take>
int read_table(SxfConverter& conv, int table, int code, Take take) {
  try {
    Record record{};
    const int rc = conv.library.each_table_record(table, &record, [&](int number) {
      take(number, record);
      // The buffer is cleared after each record, so a field the library leaves unset does not
      // carry over from the record before.
      record = Record{};
    });
    return rc == 0 ? 0 : code;
  } catch (...) {
    // An exception from `take`, such as running out of memory, fails the table just as a library
    // error does.
    return code;
  }
}

// A standard font takes its name and number from the list. Another one is either added under its
// own name or replaced by the substitution font, as the settings say, and both ways leave a
// message.
void take_font(SxfConverter& conv, int number, const std::string& name) {
  FontEntry e;
  e.code = number;
  e.sxf_name = name;
  if (!standard_font(name, e.drawing_name, e.number)) {
    if (conv.settings.add_fonts) {
      e.drawing_name = name.substr(0, qor::safe_cut(name, 80));
      // No standard font has the number -1, so an added font cannot be mistaken for one.
      e.number = -1;
      bool variable = false;
      // The font is added even when the environment does not have it; the lookup decides only
      // which message is written.
      if (!conv.FindEnvironmentFont(name, variable)) conv.messages.font_missing(name);
      else if (variable) conv.messages.font_added_variable_pitch(name);
      else conv.messages.font_added(name);
    } else {
      e.drawing_name = conv.settings.substitution_face;
      e.number = static_cast<int16_t>(conv.settings.substitution);
      conv.messages.font_replaced(name, e.drawing_name);
    }
  }
  conv.fonts[number] = e;
}

}  // namespace

// Fills in the count and lengths and leaves the rest of the entry alone. "Dashed" matches "dashed"
// and gives 2 segments, 6 and 1.5. An unknown name gives 0 segments, the same as "continuous", and
// just the return value tells them apart.
bool predefined_line_kind(std::string_view name, LineKindEntry& entry) {
  for (const PredefinedKind& k : kPredefinedKinds) {
    if (!same_ignoring_case(name, k.name)) continue;
    entry.segments = k.count;
    // Copies all ten lengths, so `pitch` and `segments` must keep the same type and size.
    std::memcpy(entry.pitch, k.segments, sizeof entry.pitch);
    return true;
  }
  entry.segments = 0;
  std::memset(entry.pitch, 0, sizeof entry.pitch);
  return false;
}

// On a miss both outputs stay untouched, and take_font() then fills them itself.
bool standard_font(std::string_view sxf_name, std::string& drawing_name, int16_t& number) {
  for (const StandardFont& f : kStandardFonts) {
    if (sxf_name != f.sxf) continue;
    drawing_name = f.drawing;
    number = f.number;
    return true;
  }
  return false;
}

// Returns 0 or the code of the table that failed.
int read_tables(SxfConverter& conv) {
  int rc = read_table<sxf::LayerRecord>(conv, sxf::kLayers, 10, [&](int number, const sxf::LayerRecord& r) {
    conv.layers.push_back(LayerEntry{text_of(r.name), r.display, number});
  });
  if (rc) return rc;

  const SxfColourTable colour_table;
  rc = read_table<sxf::PredefinedColourRecord>(conv, sxf::kPredefinedColours, 11,
                                              [&](int number, const sxf::PredefinedColourRecord& r) {
                                                ColourEntry e;
                                                e.code = number;
                                                e.name = text_of(r.name);
                                                int found = 0;
                                                colour_table.find_by_name(e.name, found, e.red, e.green, e.blue);
                                                conv.colours[number] = e;
                                              });
  if (rc) return rc;
  rc = read_table<sxf::UserColourRecord>(conv, sxf::kUserColours, 12, [&](int number, const sxf::UserColourRecord& r) {
    ColourEntry e;
    e.code = number;
    e.red = static_cast<uint8_t>(r.red);
    e.green = static_cast<uint8_t>(r.green);
    e.blue = static_cast<uint8_t>(r.blue);
    // Marks the entry as user defined; it gets its red, green and blue from the record and has no
    // name to look up.
    e.user = true;
    conv.colours[number] = e;
  });
  if (rc) return rc;

  rc = read_table<sxf::PredefinedLineKindRecord>(conv, sxf::kPredefinedLineKinds, 13,
                                                [&](int number, const sxf::PredefinedLineKindRecord& r) {
                                                  LineKindEntry e;
                                                  e.code = number;
                                                  e.name = text_of(r.name);
                                                  // The result is not needed: an unknown name is kept
                                                  // with 0 segments and does not fail the table.
                                                  predefined_line_kind(e.name, e);
                                                  conv.line_kinds[number] = e;
                                                });
  if (rc) return rc;
  rc = read_table<sxf::UserLineKindRecord>(conv, sxf::kUserLineKinds, 14,
                                          [&](int number, const sxf::UserLineKindRecord& r) {
                                            LineKindEntry e;
                                            e.code = number;
                                            e.name = text_of(r.name);
                                            // The entry holds ten pitches: more are cut.
                                            e.segments = r.segments < 0 ? 0 : r.segments > 10 ? 10 : r.segments;
                                            for (int i = 0; i < e.segments; ++i) e.pitch[i] = static_cast<float>(r.pitch[i]);
                                            conv.line_kinds[number] = e;
                                          });
  if (rc) return rc;

  rc = read_table<sxf::LineWidthRecord>(conv, sxf::kLineWidths, 15, [&](int number, const sxf::LineWidthRecord& r) {
    WidthEntry e;
    e.code = number;
    e.width = r.width;
    conv.widths[number] = e;
  });
  if (rc) return rc;

  return read_table<sxf::TextFontRecord>(conv, sxf::kTextFonts, 16, [&](int number, const sxf::TextFontRecord& r) {
    take_font(conv, number, text_of(r.name));
  });
}

}  // namespace sxfimprt
