// The drive query: what the workspace knows of a drive, whether or not the
// drive is ready.
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "y4dir_lo/y4dir_lo.h"

extern "C" {

void DRIVEINFORMATION(char letter, int16_t* kind, int16_t* state) {
  int16_t k = 0, s = 1;
  const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (is_letter) {
    qor::fs::path root = qor::Workspace::drive_root(letter);
    std::error_code ec;
    if (!root.empty() && qor::fs::is_directory(root, ec)) {
      // A drive whose disks the workspace lists is removable.
      const std::string key(1, char(letter & ~0x20));
      auto disks = qor::ini::get(qor::Workspace::settings_dir() / "drives.ini", "DISKS", key);
      k = disks ? 2 : 3;
      s = 0;
    }
  }
  if (kind) *kind = k;
  if (state) *state = s;
}

}  // extern "C"
