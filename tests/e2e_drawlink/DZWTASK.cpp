// Task of the drawing-link tests: files three entities of kind 101 with a
// straight-line figure each (figure kind 5), then runs the drawing writer
// inside one undo block: the first entity by its negated id, the other two,
// and 1197 ids of no entity, so that 1200 ids are queued. It logs the ids of
// the three entities' kind-101 records ("DZWTASK <id> <id> <id>") and
// answers the number of entities filed.
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/drawlink.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/records.h"

namespace {

int32_t point(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  int32_t n = 0;
  WT_FDB_PNT(EDB, &n, &p);
  return n;
}

constexpr int32_t kKind = 101;

// An entity named "<n>#L" owning the line from (x0, y0) to (x1, y1); the
// id of its record of kind kKind.
int32_t line_entity(int32_t n, double x0, double y0, double x1, double y1) {
  SLN_REC l{};
  l.kind = 0;
  l.p1 = point(x0, y0);
  l.p2 = point(x1, y1);
  int32_t fip = 0;
  WT_FDB_SLN(EDB, &fip, &l);
  qor::PStr part("L");
  uint8_t name[41] = {};
  MAKE_ENM_FM_NUMNAM(0, n, part.raw(), name);
  int32_t jid = 0;
  WT_INF_EDB(EDB, &jid, kKind, name, 5, fip);
  return jid;
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  int32_t ids[3] = {line_entity(1, 0, 0, 10, 0), line_entity(2, 0, 0, 0, 10),
                    line_entity(3, 10, 0, 0, 10)};
  *result = 0;
  std::string line;
  for (int32_t id : ids) {
    *result += id > 0 ? 1 : 0;
    line += (line.empty() ? "" : " ") + std::to_string(id);
  }
  fw::call_log("DZWTASK", line.c_str());

  STT_DRF();
  UNDOS_DRF();
  WRT_DRF(kKind, -ids[0]);
  WRT_DRF(kKind, ids[1]);
  WRT_DRF(kKind, ids[2]);
  for (int32_t i = 0; i < 1197; ++i) WRT_DRF(kKind, 900000 + i);
  UNDOE_DRF();
  END_DRF();
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DZWTASK",
                                      "a test task of the drawing links: files entities and runs the "
                                      "drawing writer.",
                                      "Writes: entities and elements into its starter's drawing.")))
    return 0;
  return TASKHEAD();
}
