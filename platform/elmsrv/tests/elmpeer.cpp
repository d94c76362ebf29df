// A task of the two-process test: links ELMSRV over the session's socket,
// files an entity and a point, and looks for the entity the host filed.
//   ELMPEER <own name> <host's name>
// Exit code: 0 when the host's entity was found, 1 when not, 2 on errors.
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/y4nubexd.h"

namespace {

void exchange(TCB* link, uint8_t* edb, int16_t code, uint8_t* req) {
  std::memcpy(req, edb, 1536);
  qor::st_i16(req + 1536, code);
  SRVLCK(link);
  P_SEND(link, req, 2050);
  P_RECV(link, req, 2050);
  SRVUNLCK(link);
  std::memcpy(edb, req, 1536);
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: ELMPEER OWN-NAME HOST-NAME\n"
      "ELMPEER: a task of the two-process element-database test: links ELMSRV, files\n"
      "an entity\n"
      "and looks for the entity the host filed. Exit code 0 when found, 1 when not,\n"
      "2 on error.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 3 || !qor::Workspace::is_open()) return 2;
  static uint8_t edb[1536];
  uint8_t req[2050] = {};
  TCB* link = reinterpret_cast<TCB*>(edb);
  if (SRVLNK2(link, "ELMSRV  ") != 0) return 2;
  exchange(link, edb, 11, req);
  EDB_BLK_ALC(edb);
  FDB_STT(edb + 512);

  double cod[4] = {12.5, 7.25, 0, 0};
  int32_t point = 0;
  FDB_CODADD(edb + 512, &point, reinterpret_cast<const COD_REC*>(cod));

  EREC r{};
  r.JK = 101;
  r.FK = 1;
  r.FIP = point;
  r.OPRC_ID = -1;
  qor::edb::pstr_put(r.ENM, sizeof r.ENM, argv[1]);
  EDB_EOD(edb);
  std::memset(req, 0, sizeof req);
  std::memcpy(req + 1544, &r, sizeof r);
  exchange(link, edb, 32, req);
  int32_t id = 0;
  if (EDB_RTN(edb, &id) != 0) return 2;

  uint8_t name[41];
  qor::edb::pstr_put(name, sizeof name, argv[2]);
  EDB_NSEEK(edb, 1, name);
  int rc = EDB_RTN(edb, &id) == 0 ? 0 : 1;

  FDB_END(edb + 512);
  EDB_BLK_FRE(edb);
  exchange(link, edb, 12, req);
  SRVUNLNK(link);
  std::printf("%d\n", point);
  return rc;
}
