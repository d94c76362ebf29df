// Drive marks kept beside the drive mappings in settings/drives.ini, so a
// workspace can stand for a write-protected or nearly full drive without
// any privilege:
//
//   [PROTECT]
//   B=1          drive B: is write-protected
//   [FREE]
//   B=20         drive B: has 20 units of 1024 bytes free
//   [CAPACITY]
//   B=1440       drive B: holds disks of 1440 units of 1024 bytes; its free
//                space is that less the files on the disk in the drive
//   [NOTREADY]
//   B=1          drive B: is not ready (no disk in it)
//   [DISKS]
//   B=FD1;FD2    drive B: takes these folders (host paths, relative to the
//                workspace root) as its disks, one after the other: the
//                console script line "disk B" sets the next one
//
// The file is read at every call: the marks may change while a session runs.
#include "internal.h"
#include "qcore/paths.h"
#include "qcore/settings.h"

namespace nubex::detail {

namespace {

bool drive_key(char letter, char (&key)[2]) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  key[0] = letter;
  key[1] = 0;
  return qor::Workspace::is_open();
}

qor::fs::path drives_ini() { return qor::Workspace::settings_dir() / "drives.ini"; }

}  // namespace

bool drive_marked_protected(char letter) {
  char key[2];
  if (!drive_key(letter, key)) return false;
  return qor::ini::get_int(drives_ini(), "PROTECT", key, 0) != 0;
}

bool drive_marked_free(char letter, int32_t& units) {
  char key[2];
  if (!drive_key(letter, key)) return false;
  auto v = qor::ini::get(drives_ini(), "FREE", key);
  if (!v || v->empty()) return false;
  int n = qor::ini::get_int(drives_ini(), "FREE", key, 0);
  units = n < 0 ? 0 : n;
  return true;
}

bool drive_marked_not_ready(char letter) {
  char key[2];
  if (!drive_key(letter, key)) return false;
  return qor::ini::get_int(drives_ini(), "NOTREADY", key, 0) != 0;
}

bool drive_marked_capacity(char letter, int32_t& units) {
  char key[2];
  if (!drive_key(letter, key)) return false;
  int n = qor::ini::get_int(drives_ini(), "CAPACITY", key, -1);
  if (n < 0) return false;
  // The disk's files take their size rounded up to whole units.
  long long used = 0;
  std::error_code ec;
  for (auto it = qor::fs::recursive_directory_iterator(qor::Workspace::drive_root(letter), ec);
       !ec && it != qor::fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    if (it->is_regular_file(e2)) used += (static_cast<long long>(it->file_size(e2)) + 1023) / 1024;
  }
  long long free = n - used;
  units = free < 0 ? 0 : static_cast<int32_t>(free);
  return true;
}

}  // namespace nubex::detail
