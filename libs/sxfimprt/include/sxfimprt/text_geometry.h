// The geometry of a text: from the SXF box (base point, alignment code,
// box height and width, spacing, angle, slant, writing direction) to the
// drawing's string element (base line, character height, width-to-height
// ratio), and back from the element to the SXF values.
#pragma once

#include <sxfimprt/arc_geometry.h>
#include <sxfimprt/numeric.h>

#include <common_lib/sxf_records.h>

#include <dfaccess/dfaccess.h>

#include <cstdint>
#include <string>

namespace sxfimprt {

// Characters of a code page 932 text (a double-byte character counts once).
int character_count(const std::string& text);

// Whether the drawing font number measures characters by their count
// (0, 1, 2, 99) rather than by half their bytes.
bool counts_characters(int16_t font_number);

struct TextInput {
  sxf::TextPlace place;
  int characters = 0;  // n
  int bytes = 0;       // b
  int16_t font_number = 0;
  bool vertical_font_code = false;
  bool adjust = false;  // ADJUST: the ratio from the box; off: 1
};

struct TextLayout {
  double height = 0.0, ratio = 1.0, slant = 0.0, direction_offset = 0.0;
  Point2 start, end;  // the base line
  // The box gave no ratio (no characters, a zero height or width): the
  // ratio is 1 and the height the box's.
  bool ratio_reset = false;
};

TextLayout layout_text(const TextInput& in, const PlacementTransform& placement);

// The SXF values given back by a string element: base point, height,
// width, spacing, angle in degrees in [0, 360).
struct TextReadBack {
  double x = 0.0, y = 0.0, height = 0.0, width = 0.0, spacing = 0.0, angle = 0.0;
};

TextReadBack read_back_text(const db_element_ex& rec, int characters, int bytes, bool vertical_font_number,
                            const PlacementTransform& readback_placement);

}  // namespace sxfimprt
