// Calculation task that takes a point entity through its life on the entity
// block its template linked: the name reserved (twice, one record), filed
// with a figure, renamed, given a child (twice, one child), and a second
// entity filed and deleted with its figure. It prints the ids it made and
// answers the number of steps that read back as done (5).
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/usage.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"

namespace {

struct Text {
  uint8_t b[81] = {};
  explicit Text(const std::string& s) {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
};

int32_t new_point(uint8_t* edb, double x, double y) {
  COD_REC c{};
  c.x = x;
  c.y = y;
  int32_t n = 0;
  WT_FDB_PNT(edb, &n, &c);
  return n;
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  uint8_t* edb = EDB;
  int32_t steps = 0;
  Text a("    10#A"), b("    10#B"), c("    11#C");

  int32_t eid = 0, again = 0;
  RSV_EID_FM_ENAME(edb, 1, a.b, &eid);
  RSV_EID_FM_ENAME(edb, 1, a.b, &again);
  if (eid > 0 && again == eid) ++steps;

  int32_t fip = new_point(edb, 100.0, 200.0);
  int32_t jid = eid;
  WT_INF_EDB(edb, &jid, 1, a.b, 1, fip);
  int32_t got = 0, oprc = 0, jk = 0, rc = -1;
  GET_INF_NMFK(edb, a.b, 1, &got, &oprc, &jk, &rc);
  if (jid == eid && rc == 0 && got == fip) ++steps;

  Text from("A"), to("B");
  RENAME_EDB(edb, 1, 1, 10, from.b, to.b);
  int32_t by_name = 0, fip_b = 0;
  REP_INF_FM_ENM(edb, 1, 1, b.b, &by_name, &fip_b, &oprc);
  if (by_name == eid && fip_b == fip) ++steps;

  int32_t child = eid, child2 = eid;
  WT_INF_EDB(edb, &child, 201, b.b, 1, fip);
  WT_INF_EDB(edb, &child2, 201, b.b, 1, fip);
  if (child > 0 && child != eid && child2 == child) ++steps;

  int32_t fip2 = new_point(edb, 1.0, 2.0), gone = 0;
  WT_INF_EDB(edb, &gone, 1, c.b, 1, fip2);
  DEL_EDB(edb, gone);
  if (gone > 0 && AKD_FA(edb, 1, fip2) == 0) ++steps;

  std::printf("entity %d figure %d child %d gone %d figure %d\n", eid, fip, child, gone, fip2);
  std::fflush(stdout);
  *result = steps;
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ENTTASK",
                                      "a test task that takes a point entity through its life.",
                                      "Writes: entities into the entity database.")))
    return 0;
  return TASKHEAD();
}
