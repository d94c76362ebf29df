// DFCHECKR, the stand-in of the outside drawing-file checker:
//   DFCHECKR drawing
// exits 0 when the file opens as a drawing file through DFACCESS (nothing
// is written back), 1 when it does not, 2 without a file. The value
// "reject" of section [DFCHECKR] of settings/calctasks.ini, when not 0,
// rejects every file with 3 (tests of the callers).
#include "dfaccess/dfaccess.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: DFCHECKR DRAWING\n"
      "DFCHECKR: the stand-in of the outside drawing-file checker.\n"
      "Reads: the drawing file (a suite path of the workspace, QOR_WORKSPACE).\n"
      "Writes: nothing.\n"
      "Exit code: 0 when the file opens as a drawing, 1 when not, 2 without a file.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("DFCHECKR", "the drawing is missing");
    return 2;
  }
  const auto settings = qor::Workspace::settings_dir() / "calctasks.ini";
  if (qor::ini::get_int(settings, "DFCHECKR", "reject", 0) != 0) return 3;
  dfa_dbcb cb{};
  // Must exist: a missing file is not made.
  if (db_open_ex(&cb, argv[1], 0, 1) != 0) return 1;
  db_not_update();
  db_close(&cb);
  return 0;
}
