// Drive marks kept beside the drive mappings in settings/drives.ini, so a
// workspace can stand for a write-protected or nearly full drive without
// any privilege:
//
//   [PROTECT]
//   B=1          drive B: is write-protected
//   [FREE]
//   B=20         drive B: has 20 units of 1024 bytes free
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

}  // namespace nubex::detail
