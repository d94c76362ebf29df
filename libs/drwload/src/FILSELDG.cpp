// The file dialog of the raster-link repair: the image kinds of the current
// name first, then the other kinds the drawing can link.
#include "drwload/filseldg.h"

#include <cstdio>
#include <string>

#include "drwload/cvimglnk.h"
#include "drwload/dlg_mask.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cmndlg/y4cmndlg.h"

namespace {

// The file kind (of the file dialogs' kinds) of a name by its extension.
int32_t image_kind(const std::string& name) {
  std::string up = qor::upper_sjis(name);
  size_t dot = qor::rfind_single(up, '.');
  std::string ext = dot == std::string::npos ? std::string() : up.substr(dot);
  if (ext == ".BMP") return 5;
  if (ext == ".TIF" || ext == ".TIFF") return 6;
  if (ext == ".JPG" || ext == ".JPEG") return 7;
  if (ext == ".EMF") return 8;
  return 0;
}

void split_path(const std::string& path, char* folder, char* name) {
  // The folder without its last separator; a drive keeps its ":".
  const size_t cut = qor::name_start(path);
  std::string f = path.substr(0, cut > 0 && path[cut - 1] != ':' ? cut - 1 : cut);
  std::string n = path.substr(cut);
  std::snprintf(folder, 256, "%s", f.c_str());
  std::snprintf(name, 256, "%s", n.c_str());
}

}  // namespace

extern "C" bool SELECT_RASTER_FILE(bool background, char* folder, char* name) {
  int32_t kind = image_kind(name);
  CLEAR_MASK_KINDS();
  if (kind != 0 && !(background && kind == 8)) ADD_MASK_KIND(kind);
  for (int32_t k : {5, 6, 7})
    if (k != kind) ADD_MASK_KIND(k);
  if (!background && kind != 8) ADD_MASK_KIND(8);
  char filter[81];
  BUILD_MASK(filter);

  std::string start = folder;
  if (start.size() > 3 && qor::name_start(start) == start.size()) start.pop_back();
  qor::PStr title("ファイルを選択"), mask(filter), dir(start);
  uint8_t path[256];
  qor::pstr_set(path, name);
  int32_t err = -1;
  DC_FILEOPENDIALOG_EX(title.raw(), mask.raw(), dir.raw(), path, &err);
  if (err != 0) return false;
  std::string chosen = qor::upper_sjis(qor::pstr_view(path));
  if (!CHECK_IMAGE_FILE(chosen.c_str())) return false;
  split_path(chosen, folder, name);
  return true;
}
