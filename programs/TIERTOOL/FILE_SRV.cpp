// Folder test, full path and blank trimming of the layer-set file names.
#include "file_srv.h"

#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4cstdrv/y4cstdrv.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr const char* kRootMark = "********";

void set_text(char* out, std::string_view s, size_t capacity) {
  size_t n = qor::safe_cut(s, capacity);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

}  // namespace

extern "C" {

bool DIRSTAT(const char* FullName) {
  std::string path(FullName);
  if (path.find(kRootMark) != std::string::npos) path = path.substr(0, 3);
  if (path.empty()) return false;
  char drive = path[0];
  // A drive that is not ready has no folder to change into: the folder
  // library answers for it, true when the workspace has the drive.
  if (!DEVREADY(drive)) {
    int16_t kind = 0, state = 1;
    DRIVEINFORMATION(drive, &kind, &state);
    return state == 0;
  }
  char saved[Y4CSTDRV_DIR_SIZE] = {};
  if (_cGetDir(uint8_t(drive), saved) != 0) return false;
  bool found = _cSetDir(path.c_str()) == 0;
  _cSetDir(saved);
  return found;
}

void MAKE_FULLPATH_FNAME(char drv, const char* BIN, char* fnam) {
  std::string folder(BIN);
  if (folder.find(kRootMark) != std::string::npos) folder.clear();
  std::string path(1, drv);
  path += ":\\";
  if (!folder.empty()) path += folder + "\\";
  path += fnam;
  set_text(fnam, path, 80);
  DELSPCHEADANDFOOT(fnam);
}

void DELSPCHEADANDFOOT(char* strg) {
  std::string s(qor::trim(strg));
  std::memcpy(strg, s.c_str(), s.size() + 1);
}

}  // extern "C"
