// The read-settings dialog "SXF読み込み設定" without its widgets: the fields
// of the import settings file as the dialog shows them, the enable rules,
// the folder question and what "設定" writes. Texts are code page 932.
#pragma once

#include <string>
#include <vector>

#include "sxfini/sxfini.h"

namespace sxfoptdl {

// The items of the substitution list: the font's name filled with blanks
// to 49 bytes, ":" and the three-digit font code.
const std::vector<std::string>& substitution_items();

class ReadSettingsModel {
 public:
  // The dialog shown over `settings`, read from the file `path`.
  ReadSettingsModel(std::string path, const sxfini::ImportSettings& settings);

  // The controls.
  bool adjust = false;       // ADJUST_CB
  bool add = false;          // ADD_CB
  int substitution = -1;     // SUBSTITUTION_CB's item, -1 none
  bool raster_copy = false;  // RASTER_COPY_CB
  std::string copy_dir;      // COPY_DIR_ED
  int copy_mode = 1;         // 1 COPYALLWAYS_RB, 2 COPYIFNOTEXIST_RB, 3 COPYPROMPTOK_RB
  bool contours = true;      // CNT_RD_RB (else BZR_RD_RB)
  bool disp_log = false;     // DISP_LOG_CB

  // With fonts added nothing is substituted.
  bool substitution_enabled() const { return !add; }
  // The folder, its button and the same-name choice follow RASTER_COPY_CB.
  bool copy_enabled() const { return raster_copy; }

  enum class Confirm {
    Saved,        // written (or no file name): the dialog closes
    AskCreate,    // the folder does not exist: ask whether to make it
    WriteFailed,  // the file is missing or cannot be rewritten: the dialog stays
  };
  // "設定".
  Confirm confirm();
  // The question's two lines.
  std::string create_question() const;
  // "Yes" to the question: the folder with its missing parents. The dialog
  // stays open either way; false when it cannot be made.
  bool create_folder();
  // The error shown when the folder cannot be made.
  std::string create_failed() const;
  // A folder chosen in the folder browser, "\" appended.
  void folder_chosen(const std::string& folder);

  // What "設定" writes.
  sxfini::ImportSettings values() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  sxfini::ImportSettings read_;
};

}  // namespace sxfoptdl
