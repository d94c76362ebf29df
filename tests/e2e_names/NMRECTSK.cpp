// Calculation task of the entity-name test: files three entities named MON
// and one named B1, resolves MON by name (several share it: the choice
// window), then reserves the names B1 to B3 twice. Prints what it got.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/nmrec.h"

namespace {

std::string text(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

void file(uint8_t* edb, const std::string& name) {
  uint8_t n[41] = {};
  qor::pstr_set(n, name, 40);
  int32_t id = 0;
  PUT_EDB_INFORMATION(edb, 1, 1, 0, -1, 0, n, &id);
}

NMREC by_name(const std::string& name) {
  NMREC r{};
  r.JK = 1;
  r.FK = 1;
  r.sense = 0;
  qor::pstr_set(r.name, name, 80);
  return r;
}

void reserve(uint8_t* edb) {
  NMREC from = by_name("B1"), to = by_name("B3");
  bool done = false;
  RSV_EPNM(edb, &from, &to, &done);
  std::printf("reserve %d %d..%d\n", int(done), from.number, to.number);
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  uint8_t* edb = EDB;
  SET_EDB(edb);
  for (const char* n : {"    11#MON", "    12#MON", "    13#MON", "    30#B1"}) file(edb, n);

  const NMREC mon = by_name("MON");
  uint8_t enm[41] = {};
  int32_t rc = -1;
  GET_ENM_FM_NMREC(edb, 0, &mon, enm, &rc);
  std::printf("same %d [%s]\n", rc, text(enm).c_str());
  reserve(edb);
  reserve(edb);
  std::fflush(stdout);
  *result = rc == 255 ? 1 : 0;
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("NMRECTSK",
                                      "a test task of the entity names: files and resolves named entities.",
                                      "Writes: entities into the entity database.")))
    return 0;
  return TASKHEAD();
}
