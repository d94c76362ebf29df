// DFCHECKR, the stand-in of the outside drawing-file checker:
//   DFCHECKR drawing
// exits 0 when the file opens as a drawing file through DFACCESS (nothing
// is written back), 1 when it does not, 2 without a file. The value
// "reject" of section [DFCHECKR] of settings/calctasks.ini, when not 0,
// rejects every file with 3 (tests of the callers).
#include "dfaccess/dfaccess.h"
#include "qcore/paths.h"
#include "qcore/settings.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const auto settings = qor::Workspace::settings_dir() / "calctasks.ini";
  if (qor::ini::get_int(settings, "DFCHECKR", "reject", 0) != 0) return 3;
  dfa_dbcb cb{};
  // Must exist: a missing file is not made.
  if (db_open_ex(&cb, argv[1], 0, 1) != 0) return 1;
  db_not_update();
  db_close(&cb);
  return 0;
}
