// A task of the end-to-end test: opens the table of the entity kind given
// as its argument, counts its keys and closes it.
//   EKINDTSK <kind>
// Prints "open <result> keys <count> close <result>"; exit code 0 when the
// table opened and closed, 1 when not, 2 on errors.
#include <cstdio>
#include <cstdlib>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4appkit/ekind.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: EKINDTSK KIND\n"
      "EKINDTSK: a test task: opens the table of an entity kind, counts its keys and\n"
      "closes it.\n"
      "Reads: the entity tables of the workspace. Writes: nothing.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2 || !qor::Workspace::is_open()) return 2;
  RDB_TABLE_BLOCK t{};
  int32_t open = -1, keys = -1, status = -1, close = -1;
  RDB_EKIND_OPN(&t, int16_t(std::atoi(argv[1])), &open);
  if (open == 0) {
    RDB_KEY_COUNT(&t, &keys, &status);
    RDB_EKIND_CLS(&t, &close);
  }
  std::printf("open %d keys %d close %d\n", open, keys, close);
  return open == 0 && close == 0 ? 0 : 1;
}
