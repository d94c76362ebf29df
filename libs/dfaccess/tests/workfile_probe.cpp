// Test helper: opens a drawing in protected mode, says so, holds it until
// told to let go, writes an element and closes.
//   dfaccess_probe <workspace> <drawing> <ready-file> <release-file>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dfaccess/dfaccess.h"
#include "qcore/paths.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: dfaccess_probe WORKSPACE DRAWING READY-FILE RELEASE-FILE\n"
      "dfaccess_probe: a test helper: opens a drawing in protected mode, writes\n"
      "READY-FILE,\n"
      "holds it until RELEASE-FILE is there, writes an element and closes.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc != 5) {
    qor::usage_error("dfaccess_probe", "four arguments are wanted");
    return 2;
  }
  if (!qor::Workspace::open(argv[1], false)) return 2;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, argv[2], 0, 1) != 0) return 3;
  std::ofstream(argv[3]) << "open";
  for (int i = 0; i < 2000 && !std::filesystem::exists(argv[4]); ++i) ::usleep(10000);
  db_eof(&cb);
  db_put(&cb, "probe\0\0\0", 8);
  cut_skp(&cb);
  return db_close(&cb) == 0 ? 0 : 4;
}
