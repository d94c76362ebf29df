// The save and open dialogs of the layer-set file: shown again while the
// chosen path is too long, the choice split into drive, folder and name.
#include "inp_srv.h"

#include <cstring>
#include <string>

#include "cnvtext/cnvtext.h"
#include "dlg_mask.h"
#include "qcore/text.h"
#include "warning.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr size_t kPathMax = 80;
constexpr const char* kRootMark = "********";

bool ends_with_backslash(std::string_view s) {
  return !s.empty() && qor::rfind_single(s, '\\') == s.size() - 1;
}

// The folder the dialog starts in: the drive's root when the choice names
// no folder, else the folder without a closing "\".
std::string start_folder(const cnv_rec& rec) {
  std::string bin(qor::pstr_view(rec.binnam));
  std::string path(1, char(rec.drv));
  path += ":\\";
  if (bin.empty() || bin.find('*') != std::string::npos) return path;
  path += bin;
  if (ends_with_backslash(path)) path.pop_back();
  return path;
}

// Fills the choice from the chosen path; false when it names no folder or,
// for the open dialog, no existing file.
bool finish(bool load, uint8_t* longfnam, cnv_rec* rec) {
  std::string_view chosen = qor::pstr_view(longfnam);
  if (qor::find_single(chosen, '\\') == std::string_view::npos) return false;
  if (load && !L_FSTAT(longfnam)) return false;
  UPCASE(longfnam);
  uint8_t dir[256] = {}, name[256] = {};
  LONGPATHSEP(longfnam, dir, name);
  std::string folder(qor::pstr_view(dir));
  if (folder.size() > 3 && ends_with_backslash(folder)) folder.pop_back();
  rec->drv = folder.empty() ? uint8_t(' ') : uint8_t(folder[0]);
  folder = folder.size() > 3 ? folder.substr(3) : std::string();
  qor::pstr_set(rec->fnam, qor::pstr_view(name), kPathMax);
  qor::pstr_set(rec->binnam, folder.empty() ? std::string(kRootMark) : folder, kPathMax);
  return true;
}

bool select(bool load, cnv_rec* rec) {
  bool RTN_FLG = false;
  uint8_t Dlg_Mask[81] = {};
  DLGMASKCLEAR();
  DLGMASKADD(1);
  DLGMASKMAKE(Dlg_Mask);
  qor::PStr DEF_PATH(start_folder(*rec));
  uint8_t LONGFNAM[256] = {};
  qor::pstr_set(LONGFNAM, qor::pstr_view(rec->fnam));
  qor::PStr title(load ? "ファイルを選択" : "ファイル名を指定");
  int32_t Err = 1;
  while (Err != SELECT_OK && Err != SELECT_CANCEL) {
    if (load) {
      DC_FILEOPENDIALOG_EX(title.raw(), Dlg_Mask, DEF_PATH.raw(), LONGFNAM, &Err);
    } else {
      DC_FILECLOSEDIALOG_EX(title.raw(), Dlg_Mask, DEF_PATH.raw(), LONGFNAM, &Err);
    }
    CHECKFILENAME(LONGFNAM, &Err);
    if (Err == SELECT_TOO_LONG) DISP_ERROR("ﾌｫﾙﾀﾞ階層が深いかﾌｧｲﾙ名称が長すぎます");
  }
  if (Err == SELECT_OK) RTN_FLG = finish(load, LONGFNAM, rec);
  return RTN_FLG;
}

}  // namespace

extern "C" {

bool INPUTDLGSELECTSAVE(cnv_rec* rec) { return select(false, rec); }
bool INPUTDLGSELECTLOAD(cnv_rec* rec) { return select(true, rec); }

void CHECKFILENAME(uint8_t* fnam, int32_t* errcode) {
  if (*errcode != SELECT_OK) return;
  UPCASE(fnam);
  if (qor::pstr_view(fnam).size() > kPathMax) *errcode = SELECT_TOO_LONG;
}

}  // extern "C"
