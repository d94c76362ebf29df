// Second process of the entity-name test: links an entity block of its own
// and lists, for each name part given, the entities that carry it.
//   NMREAD <name part>...
#include <cstdio>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4edbdll/y4edbdll.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: NMREAD NAME-PART...\n"
      "NMREAD: the second process of the entity-name test: lists the entities that\n"
      "carry each name part.\n"
      "Reads: the entity database of the workspace. Writes: nothing.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2 || !qor::Workspace::is_open()) return 2;
  static uint8_t edb[1536];
  EFADB_LNK(edb);
  for (int i = 1; i < argc; ++i) {
    uint8_t part[17] = {}, enm[41] = {};
    qor::pstr_set(part, argv[i], 16);
    std::printf("%s:", argv[i]);
    for (EDB_SRCN_NAM(edb, 1, part, enm); enm[0] != 0; EDB_SRCN_NXT(edb, enm))
      std::printf(" [%s]", std::string(qor::pstr_view(enm)).c_str());
    std::printf("\n");
  }
  EFADB_UNLNK(edb);
  return 0;
}
