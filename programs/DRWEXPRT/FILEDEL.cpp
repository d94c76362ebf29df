// Deleting drawing files at the destination: the walk over the drawing
// files of the destination folder, the deletion screen, and the
// write-protection test of a destination drive.
#include <string>

#include "delscr.h"
#include "delsrv.h"
#include "fnmsrv.h"
#include "qcore/text.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The walk over the names matching prefix + pattern on the drive; each
// answered as drive + ":" + prefix + "\" + name.
struct FileSearch {
  char drive;
  std::string prefix;
  uint8_t name[256] = {};
  bool first = true;

  FileSearch(char d, std::string p, const std::string& pattern) : drive(d), prefix(std::move(p)) {
    qor::pstr_set(name, prefix + pattern);
  }
  ~FileSearch() {
    FDHOLD();
    FILESRCH_END();
    FDFREE();
  }
  bool next(std::string& path) {
    int32_t found = 2;
    FDHOLD();
    FILESRCH(drive, name, first ? 1 : 0, &found);
    FDFREE();
    first = false;
    if (found != 0) return false;
    path = std::string(1, drive) + ":" + prefix + "\\" + std::string(qor::pstr_view(name));
    return true;
  }
};

}  // namespace

extern "C" {

bool CHK_PROTECT(char drive) { return CFRM_DRV_KND(drive) == 2 || !DEVPROTECT(drive); }

void DST_FILE_DEL(char drive, const uint8_t* folder_in, int32_t* result) {
  using namespace drwexprt;
  const std::string folder(qor::trim(folder_in ? qor::pstr_view(folder_in) : ""));
  fnm::FILEDEL_INIT();
  const std::string prefix = CFRM_DRV_KND(drive) == 0 || folder.empty() ? "" : "\\" + folder;
  {
    FileSearch search(drive, prefix, "\\*.0*");
    for (std::string path; search.next(path);) fnm::FILE_SET(path, "");
  }
  uint8_t name[21] = {};
  CFRM_DRV_NAM(drive, name);
  int32_t r = -1;
  del::SELECT_FILEDEL(std::string(qor::pstr_view(name)), folder, r);
  fnm::FILEDEL_FINI();
  if (result) *result = r;
}

}  // extern "C"
