// The survey point of the coordinate-value editor, read from the entity
// database by a pick or by its number and name.
#include <string>

#include "framework/framework.h"
#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/message_board.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/pick_lists.h"
#include "y4conlib/y4conlib.h"

namespace {

constexpr int32_t kPointKind = 1;  // entity and figure kind of a point

// The name shown in the field when the input starts (the last point read).
uint8_t g_last[81] = {};

// The point's figure record and set; false when it cannot be read.
bool read_point(int32_t eid, int32_t fip, const uint8_t* name, svtx::SurveyPoint* out) {
  if (eid <= 0 || fip <= 0) return false;
  COD_REC c{};
  int32_t n = fip;
  RD_FDB_PNT(EDB, &n, &c);
  if (n <= 0) return false;
  svtx::SurveyPoint p;
  p.eid = eid;
  p.fip = fip;
  qor::pstr_set(p.name, qor::pstr_view(name).substr(0, 40), 40);
  p.x = c.x;
  p.y = c.y;
  p.z = c.height;
  p.set = GET_SETPID_FM_FIP(1, fip);
  *out = p;
  return true;
}

}  // namespace

extern "C" {

void UIF_ENM_NON_FUN(int32_t* code, svtx::SurveyPoint* point, CCB* ccb, int32_t line, int32_t column) {
  CHG_CURSOL(ccb, 2);
  for (;;) {
    PUT_MBD_ZPNT_NAME(g_last);
    NMREC rec{};
    rec.JK = kPointKind;
    rec.FK = kPointKind;
    double x = 0, y = 0, r = 0;
    *code = NO_NAME_INPUT(ccb, line, column, g_last, &rec, &x, &y, &r);
    GET_MBD_ZPNT_NAME(g_last);
    uint8_t name[41] = {};
    int32_t eid = 0, fip = 0;
    if (*code == 6) {
      SET_READ_ZHY(ccb, x, y, r);
      int32_t mode = 1;
      bool found = false;
      SEK_XYR_EID(nullptr, EDB, x, y, r, kPointKind, &mode, &fip, &eid, name, &found);
      if (found && eid > 0) {
        int32_t jk = 0, fk = 0;
        RD_INF_FM_EID(EDB, &eid, &jk, name, &fk, &fip);
        if (fk != kPointKind) eid = 0;
      }
    } else if (*code == 0) {
      int32_t rc = 1;
      REF_ENM_FM_NMREC(EDB, &rec, name, &rc);
      if (rc == 0) {
        int32_t fk = 0;
        RD_INF_FM_ENM(EDB, kPointKind, name, &eid, &fk, &fip);
      }
    } else {
      return;
    }
    if (!read_point(eid, fip, name, point)) {
      BUZZER(ccb);
      continue;
    }
    UDSP_EDB_NAME(ccb, line, column, point->name);
    qor::pstr_set(g_last, qor::pstr_view(point->name), 80);
    return;
  }
}

}  // extern "C"
