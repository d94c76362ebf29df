// Point and distance sample task: a window asks an existing point (by
// number or name as the sense of the point kind says, or a pick) with
// KEY_EXT_SPNT and a distance (typed, handed over, or measured on a picked
// straight line) with KEY_EREAL on the session's entity database, and
// answers the starter with one message (code page 932):
//   PNT <key> <entity name>
//   DST <key> <distance, 3 decimals>
#include <cstdint>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/point_input.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("PNTSAMPL",
                                      "a point and distance sample task: asks an existing point and a "
                                      "distance.",
                                      "Reads: the console and the drawing. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("PNTSAMPL")) return 2;
  TCB tcb;
  const bool linked = CTSKOPN(&tcb) == 0;
  alignas(8) uint8_t edb[1536] = {};
  EFADB_LNK(edb);
  SET_EDB(edb);
  CUT_EDB_STT();

  CCB con{};
  OPN_WND2(&con, 2, 36, qor::PStr("点と距離").raw(), 2, 2);
  UDSP_STR(&con, 0, 0, qor::PStr("測点").raw());
  UDSP_STR(&con, 1, 0, qor::PStr("距離").raw());

  int32_t eid = -1, fip = 0, point_key = 0;
  uint8_t enm[41] = {};
  KEY_EXT_SPNT(&con, edb, 0, 6, 0, true, &eid, &fip, enm, &point_key);
  double distance = 0;
  int32_t distance_key = 0;
  KEY_EREAL(&con, edb, 3, 7, 1, 6, &eid, &distance, &distance_key);

  char text[80];
  std::snprintf(text, sizeof text, "PNT %d ", point_key);
  std::string answer = text;
  answer += std::string(qor::pstr_view(enm));
  std::snprintf(text, sizeof text, "\nDST %d %.3f\n", distance_key, distance);
  answer += text;
  if (linked) C_SEND(&tcb, answer.data(), static_cast<int32_t>(answer.size()));
  CLS_WND(&con);
  CUT_EDB_END();
  EFADB_UNLNK(edb);
  return 0;
}
