// The seven definition tables of an SXF file as the converter keeps them:
// layers in reading order, colours, line kinds, widths and fonts by their
// SXF code, and the readers that fill them right after the file is opened.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sxfimprt {

class SxfConverter;

struct LayerEntry {
  std::string name;
  int16_t display = 1;
  int32_t code = 0;
};

struct ColourEntry {
  int32_t code = 0;
  uint8_t red = 0, green = 0, blue = 0;
  std::string name;   // predefined colours only
  bool user = false;
  int16_t pen = 0;    // set by the registration
};

struct LineKindEntry {
  int32_t code = 0;
  std::string name;
  int32_t segments = 0;
  float pitch[10] = {};
};

struct WidthEntry {
  int32_t code = 0;
  double width = 0.0;  // millimetres
  bool used = false;
  int16_t number = 0;  // drawing width number, set by the registration
};

struct FontEntry {
  int32_t code = 0;
  std::string sxf_name;
  std::string drawing_name;  // at most 80 bytes
  int16_t number = -1;       // -1: still to be registered
};

struct PaintEntry {
  int32_t code = 0;
  int16_t number = -1;  // -1 until the registration gives one
};

// The segments of a predefined line kind (names compared without regard
// to case); false for a name outside the table (continuous, no segments).
bool predefined_line_kind(std::string_view name, LineKindEntry& entry);

// The drawing font of one of the drawing's own font names; false for any
// other name.
bool standard_font(std::string_view sxf_name, std::string& drawing_name, int16_t& number);

// Reads the seven tables in their order; 0 or the code of the first table
// that failed (10 to 16).
int read_tables(SxfConverter& conv);

}  // namespace sxfimprt
