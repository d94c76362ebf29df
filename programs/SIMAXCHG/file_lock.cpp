// Data-file locks (module FILELOCK): this program keeps no lock, so the
// load never finds its file in use and the folder command finds nothing.
#include "simaxchg.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4nubexd/y4nubexd.h"
#include "qcore/text.h"

namespace simaxchg {

void D_FILE_LOCK(const std::string&) {}
bool D_FILE_LOCK_CHECK(const std::string&) { return true; }
void D_FILE_LOCK_FREE(const std::string&) {}

void USR_LOCK_FREE(char drive, const std::string& folder) {
  if (CFRM_DRV_KND(drive) != 2) return;
  std::string dir = folder.substr(0, qor::safe_cut(folder, 8));
  qor::PStr pattern{};
  qor::pstr_set(pattern.raw(), "\\" + dir + "\\*.*");
  int32_t status = 0;
  for (int16_t first = 1;; first = 0) {
    FILESRCH(drive, pattern.raw(), first, &status);
    if (status != 0) break;
    std::string name(qor::pstr_view(pattern.raw()));
    // every file answers free: nothing is taken
    D_FILE_LOCK_CHECK(std::string(1, drive) + ":\\" + dir + "\\" + name);
  }
  FILESRCH_END();
}

}  // namespace simaxchg
