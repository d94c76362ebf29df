// The write-settings dialog "SXF書き出し設定" and its sub-dialogs
// "線種変換条件" and "フォント変換条件" without their widgets. The
// sub-dialogs change the record the dialog holds; only "設定" of the
// write-settings dialog writes the file. Texts are code page 932.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sxfini/sxfini.h"

namespace sxfoptdl {

class WriteSettingsModel {
 public:
  WriteSettingsModel(std::string path, const sxfini::ExportSettings& settings);

  // The controls.
  std::string author, organization, raster_layer;  // the three edits
  bool raster_copy = false;                        // RASTER_COPY_CB
  int copy_mode = 1;                               // 1, 2, 3: the radio buttons
  bool disp_log = false;                           // DISP_LOG_CB
  bool sxf_line_types = true;                      // SXF_CHG_RB (else CAD_CHG_RB)
  bool polylines = false;                          // PLY_WT_RB (else BZR_WT_RB)
  bool force_system = false;                       // CHG_KEI_CB
  int system = 0;                                  // CHG_KEI_LST: 0 数学座標系, 1 測地座標系
  bool group_zero_paper = true;                    // GRPZERO_CB
  bool put_sets = true;                            // PUT_CADSET_CB
  bool drop_stray_lines = false;                   // ERRHOJO_TOLINE_CB

  bool copy_mode_enabled() const { return raster_copy; }
  bool line_kind_button_enabled() const { return sxf_line_types; }
  bool system_list_enabled() const { return force_system; }

  // The record the sub-dialogs edit (line kinds and fonts).
  sxfini::ExportSettings& record() { return record_; }

  enum class Confirm {
    Saved,   // written, or the file is missing (nothing written): closes
    NoName,  // no file name: the dialog stays
    Failed,  // the file could not be rewritten: the dialog stays
  };
  Confirm confirm();
  sxfini::ExportSettings values() const;

 private:
  std::string path_;
  sxfini::ExportSettings record_;
};

// "線種変換条件": six lists over the 15 line types for line kinds 1 to 6.
class LineKindModel {
 public:
  explicit LineKindModel(const sxfini::ExportSettings& record);
  // Each entry's Japanese name with the SXF name in brackets.
  static const std::array<std::string, sxfini::kLineTypeCount>& items();
  std::array<int, 6> selection{};  // line kinds 1..6
  // "設定": line kind 0 becomes "continuous", 1..6 the selections.
  void confirm(sxfini::ExportSettings& record) const;
};

// "フォント変換条件": eight lists, each "ＭＳ 明朝" then the families given
// (those starting with "@" left out, names cut to 32 bytes).
class FontModel {
 public:
  FontModel(const sxfini::ExportSettings& record, const std::vector<std::string>& families);
  std::vector<std::string> items;
  std::array<int, sxfini::kFontCount> selection{};  // by sxfini::kFontNumbers
  // "設定": each list's item becomes its font's face.
  void confirm(sxfini::ExportSettings& record) const;
};

}  // namespace sxfoptdl
