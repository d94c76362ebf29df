// Second process of the entity end-to-end test: links an entity block of
// its own and reads, with the programs' element-database request stubs,
// what the task left.
//   ENTREAD <entity> <figure> <child> <deleted figure>
// Prints one line per question.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"

namespace {

// A name is stored as a length byte followed by its characters, so p must point at the length: rec
// + 14 in a record from E_GET, the first byte of enm from E_READ.
std::string name_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The same layout for a name sent in a request. b[0] is the length and up to 40 bytes follow, so s
// must not be longer than that; "    10#A" gives length 8.
struct Name {
  uint8_t b[41] = {};
  explicit Name(const std::string& s) {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: ENTREAD ENTITY FIGURE CHILD DELETED-FIGURE\n"
      "ENTREAD: the second process of the entity test: reads what the task left.\n"
      "Reads: the entity database of the workspace. Writes: nothing.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 5 || !qor::Workspace::is_open()) return 2;
  int32_t eid = std::atoi(argv[1]), fip = std::atoi(argv[2]), child = std::atoi(argv[3]),
          gone_fip = std::atoi(argv[4]);
  static uint8_t edb[1536];
  EFADB_LNK(edb);

  int32_t id = 0;
  uint8_t rec[55] = {};
  // The seek chooses the entity that E_RTN and E_GET then answer for, so the three calls keep this
  // order. r is 0 when the seek found one.
  E_FSEEK(edb, 1, fip);
  int16_t r = E_RTN(edb, &id);
  E_GET(edb, rec);
  std::printf("figure: %d %d [%s] fk %d fip %d\n", r, id, name_of(rec + 14).c_str(), int8_t(rec[4]),
              qor::ld_i32(rec + 5));

  Name old_name("    10#A"), new_name("    10#B");
  E_NSEEK(edb, 1, old_name.b);
  r = E_RTN(edb, &id);
  std::printf("old name: %s\n", r == 0 ? "found" : "none");
  E_NSEEK(edb, 1, new_name.b);
  r = E_RTN(edb, &id);
  std::printf("new name: %d %d\n", r, id);

  int32_t lvl0 = 0;
  CHK_LVL0(edb, child, &lvl0);
  std::printf("child of: %d\n", lvl0);

  int32_t jk = 0, second = 0, oprc = 0, field8 = 0, fk = 0, fp = 0;
  uint8_t enm[41] = {}, flag = 0;
  E_READ(edb, eid, &jk, &second, &oprc, &field8, enm, &fk, &fp, &flag);
  std::printf("read: jk %d [%s] fk %d fip %d flag %d\n", jk, name_of(enm).c_str(), fk, fp, flag & 1);

  // The task deleted the entity of this figure, so the test expects r other than 0 here and the
  // word none.
  E_FSEEK(edb, 1, gone_fip);
  r = E_RTN(edb, &id);
  std::printf("deleted: %s\n", r == 0 ? "found" : "none");

  EFADB_UNLNK(edb);
  return 0;
}
