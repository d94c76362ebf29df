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

class Extension {
 public:
  explicit Extension(std::string file) : file_(std::move(file)) {}
  const std::string& file() const { return file_; }

  int32_t register_pen(dfa_dbcb* dr, int16_t pen);
  int32_t register_paint(dfa_dbcb* dr, int16_t paint);
  // The string extras of a symbol attribute and its font; `vertical` takes
  // the reciprocal ratio for vertical fonts.
  int32_t register_string(dfa_dbcb* dr, int16_t attribute, int32_t element, bool vertical);
  // Whether a string of the symbol attribute has extras to register, which
  // name its element.
  static bool string_has_extras(dfa_dbcb* dr, int16_t attribute);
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
