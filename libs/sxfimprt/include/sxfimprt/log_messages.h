// The messages of the conversion log and their numbering: FONT_n, GROUP_n
// and RASTER_n in one sequence each, the once-per-run messages LAYER_1,
// POLYLINE_1, SPLINE_1, PCLINE_1 and the vertical-font message, the
// different-scale messages (each kind once per run and section, numbered
// DIFSCALE_n per section) and the record of the element whose conversion
// failed (CONVERTERROR).
#pragma once

#include <sxfimprt/conversion_log.h>

#include <string>
#include <vector>

namespace sxfimprt {

enum class DiffScaleKind { kCircle, kArc, kEllipse, kEllipseArc, kAngularDimension, kBalloon, kHatching, kDrawingPart };

class LogMessages {
 public:
  explicit LogMessages(ConversionLog& log) : log_(log) {}

  void font_replaced(const std::string& sxf_font, const std::string& face);
  void font_added(const std::string& sxf_font);
  // The face shown in place of a variable-pitch face.
  void font_added_variable_pitch(const std::string& sxf_font);
  void font_missing(const std::string& sxf_font);
  void vertical_font();
  void group_layer(const std::string& group, const std::string& layer);
  void raster_rotated();
  void raster_missing(const std::string& file);
  void raster_info_failed(const std::string& file);
  void raster_copied(const std::string& file, const std::string& copy);
  void raster_copy_failed(const std::string& file, const std::string& copy, bool copy_read_only);
  void raster_folder_unset();
  void raster_folder_missing(const std::string& folder);
  void extended_layer();
  void polyline_split();
  void spline_split();
  void leader_cut();
  // A text whose box gives no ratio (no characters, a zero height or
  // width): written with ratio 1, said once per run.
  void text_ratio_reset();
  void different_scale(DiffScaleKind kind, bool developer);
  // A feature holding a value that is no finite number: not written, one
  // line per feature under DEVELOPER.
  void not_finite(const char* element);

  // A composite figure placed inside itself, directly or through others.
  void figure_cycle(const std::string& figure);

  // CONVERTERROR: ElementType and DATA_1 ... of the element of `code`
  // (`data` its SXF structure, may be null).
  void conversion_error(int code, const void* data);

 private:
  void font(const std::string& text);
  void once(bool& done, const char* section, const char* key, const char* text);

  ConversionLog& log_;
  int font_ = 0, group_ = 0, raster_ = 0, not_finite_ = 0;
  bool layer_ = false, text_ratio_ = false, polyline_ = false, spline_ = false, pcline_ = false, vertical_ = false;
  bool diff_done_[2][8] = {};
  int diff_count_[2] = {};
};

// The rows DATA_1 ... of the conversion-error record of a feature.
std::vector<std::string> element_data_rows(int code, const void* data);

// The substitute face of the variable-pitch message.
std::string variable_pitch_substitute(const std::string& face);

}  // namespace sxfimprt
