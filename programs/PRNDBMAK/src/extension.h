// What the conversion records in the extension file beside the elements:
// pens and fonts gathered in tables (each number once, in the order first
// met) and written at the end, paints, string extras, dash patterns and
// the holes of fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"

namespace prndb {

constexpr int32_t kNoMemory = 5;
constexpr int32_t kAttributeMissing = 11;
constexpr int32_t kCurveFailed = 12;
// The hole transfer's work area, in points.
constexpr size_t kHolePoints = 300;

struct PenEntry {
  int16_t pen;
  uint8_t r, g, b;
  double width;
  int32_t colour_no, width_no;
};
struct FontEntry {
  int16_t font;
  std::string name;
};

// The string values of a symbol attribute (the drawing's defaults where
// it has none).
struct StringDetail {
  int16_t pen = 1, font = 100;
  double size = 5.3, ratio = 1, slant = 0, spacing = 0;
  uint8_t base = 0;
  // Extras to register, which name the string's element.
  bool extras() const { return ratio != 1 || slant != 0 || spacing != 0; }
};
StringDetail string_detail(dfa_dbcb* dr, int16_t attribute);

// A font's name as the drawing knows it; not `named` when it knows none.
struct FontName {
  bool named = false;
  char name[81] = {};
  bool vertical() const { return named && name[0] == '@'; }
};
FontName font_name(dfa_dbcb* dr, int16_t font);

class Extension {
 public:
  explicit Extension(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  int32_t register_pen(dfa_dbcb* dr, int16_t pen);
  int32_t register_paint(dfa_dbcb* dr, int16_t paint);
  // The string extras of a symbol attribute and its font; `vertical` takes
  // the reciprocal ratio for vertical fonts. The second form takes the
  // attribute's values and its font's name as read already.
  int32_t register_string(dfa_dbcb* dr, int16_t attribute, int32_t element, bool vertical);
  int32_t register_string(const StringDetail& d, const FontName& font, int32_t element, bool vertical);
  void register_font(int16_t font, const std::string& name);
  int32_t line_pattern(int32_t element, int16_t count, const double* values);
  // The holes of the drawing's fill `drawing_element` under `element`.
  int32_t holes(dfa_dbcb* dr, int32_t drawing_element, int32_t element);
  // Pens, then fonts, with their trace lines; the tables are emptied.
  // False when an entry could not be written (the rest are still tried).
  bool write_tables();

  const std::vector<PenEntry>& pens() const { return pens_; }
  const std::vector<FontEntry>& fonts() const { return fonts_; }

 private:
  std::string file_;
  std::vector<PenEntry> pens_;
  std::vector<FontEntry> fonts_;
};

}  // namespace prndb
