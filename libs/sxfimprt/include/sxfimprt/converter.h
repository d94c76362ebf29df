// The one object of a conversion run: the file names, the settings, the
// link to the SXF library, the tables read from the file, the assemblies
// with their features, the open drawing, the conversion log with its
// message counters and the attribute services the feature objects ask for
// the drawing values of SXF codes.
#pragma once

#include <sxfimprt/assemblies.h>
#include <sxfimprt/conversion_log.h>
#include <sxfimprt/environment_fonts.h>
#include <sxfimprt/log_messages.h>
#include <sxfimprt/sxf_library.h>
#include <sxfimprt/tables.h>

#include <dfaccess/dfaccess.h>
#include <sxfini/converter_settings.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sxfimprt {

class SymbolSheet;

// The 296-byte line attribute block of an element: line kind at 0, segment
// count at 2, segments from 3, the line-kind name from 43.
struct LineAttributes {
  uint8_t bytes[296] = {};
};

class SxfConverter {
 public:
  SxfConverter(std::string sxf_path, int kind, std::string drawing_path, std::string settings_path,
               std::string log_path, std::filesystem::path program_folder = {});
  ~SxfConverter();
  SxfConverter(const SxfConverter&) = delete;
  SxfConverter& operator=(const SxfConverter&) = delete;

  // 0, or 6 when the settings could not be read.
  int ReadSettings();
  // A message box of the run (see question.h); the answer.
  int AskUser(const std::string& text, int style, int default_answer);

  // ------------------------------------------------------------ attribute services
  int32_t LayerNumber(dfa_dbcb& drawing, int32_t layer_code, const std::string& figure_name) const;
  void LineKind(dfa_dbcb& drawing, int32_t line_kind_code, LineAttributes& out) const;
  int16_t PenNumber(dfa_dbcb& drawing, int32_t colour_code, int32_t width_code) const;
  int16_t PaintNumber(dfa_dbcb& drawing, int32_t colour_code) const;
  void AddFillColour(int32_t colour_code);
  int16_t FontNumber(dfa_dbcb& drawing, int32_t font_code) const;
  bool IsVerticalFontCode(int32_t font_code) const;
  bool IsVerticalFontNumber(dfa_dbcb& drawing, int16_t font_number) const;
  bool FindEnvironmentFont(const std::string& face, bool& variable_pitch) const;
  LayeredAssembly* FindFigure(const std::string& name) const;
  bool FindPartNumber(const std::string& name, int32_t& number) const;
  void AddPartNumber(const std::string& name, int32_t number);

  // The element being written, for the conversion-error record.
  void set_current(int kind, const void* data) {
    current_kind = kind;
    current_data = data;
  }

  // ------------------------------------------------------------ run state
  const std::string sxf_path, drawing_path, settings_path, log_path;
  const int kind;
  const std::filesystem::path program_folder;
  sxfini::ConverterSettings settings;
  static constexpr int kLevel = 2;
  // Consulted where a placement has unequal scales.
  bool fixed_switches[3] = {true, true, true};

  SxfLibrary library;
  ConversionLog log;
  LogMessages messages{log};
  EnvironmentFonts environment_fonts;

  std::vector<LayerEntry> layers;
  std::map<int32_t, ColourEntry> colours;
  std::map<int32_t, LineKindEntry> line_kinds;
  std::map<int32_t, WidthEntry> widths;
  std::map<int32_t, FontEntry> fonts;
  std::map<int32_t, PaintEntry> paint_colours;

  std::unique_ptr<LayeredAssembly> sheet;
  std::map<std::string, std::unique_ptr<LayeredAssembly>> figures;
  std::map<int32_t, std::unique_ptr<CompositeCurveAssembly>> curves;
  std::map<std::string, int32_t> parts;
  // The figures whose placement or part definition is being written.
  std::set<const LayeredAssembly*> figures_in_progress;

  double paper_width = 0.0, paper_height = 0.0;
  int pen_mode = 16;
  bool paint_from_pens = false;
  dfa_dbcb drawing{};
  std::unique_ptr<SymbolSheet> symbol_sheet;

  int current_kind = 0;
  const void* current_data = nullptr;
};

}  // namespace sxfimprt
