// The import converter's view of SXFIMPRT.INI: the keys of its sections
// read as profile entries (section and key, "KEY=value"), for the run of
// one conversion. The settings dialogs keep their own reader of the same
// file (sxfini.h), which looks at lines and keys alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sxfini {

struct ConverterSettings {
  double tolerance = 1e-06;        // [SXFTOCAD] TORELANCE
  double angle_tolerance = 1e-15;  // [SXFTOCAD] ANGTORELANCE
  double divide = 0.3;             // [SXFTOCAD] DEVIDE
  bool add_fonts = false;          // [SXF_FONT] ADD
  int32_t substitution = 100;      // [SXF_FONT] SUBSTITUTION
  std::string substitution_face = "ＭＳ 明朝";
  bool adjust_text = false;        // [SXF_TEXT] ADJUST
  bool save_note = true;           // [SXF_ARCH] SAVENOTE
  bool user_to_extended = false;   // [SXF_LINEKIND] USER_TO_EX
  bool raster_copy = false;        // [SXF_RASTER] RASTER_COPY
  std::string copy_dir;            // [SXF_RASTER] COPY_DIR, blanks trimmed, ending in "\"
  int32_t copy_mode = 1;           // [SXF_RASTER] COPY_MODE
  int32_t diffscale_mode = 0;      // [SXF_DIFFSCALE] MODE
  int32_t bezier_cvt = 1;          // [SXF_CONVERT] BEZIER_CVT
};

// The face of a substitution code ("標準体" for codes outside the list).
const char* substitution_face(int32_t code);

// Reads the file `path` (a suite path) into `out`, over its initial
// values. A missing or empty key keeps its value; a value that does not
// begin with a number reads as 0. A path naming no file reads nothing.
void read_converter_settings(std::string_view path, ConverterSettings& out);

}  // namespace sxfini
