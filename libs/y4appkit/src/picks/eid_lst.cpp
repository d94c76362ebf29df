// The entity-id list EID_LST: every entity under a position, one per
// top-level entity and at most 100; a pick that lets the user choose among
// them; a key read that picks an entity when the user points.
#include <cstdint>

#include "clients/appkit_clients.h"
#include "picks/pick_lists_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4edbdll/y4edbdll.h"
#include "y4sklacs/y4sklacs.h"

using namespace appkit::picks;

extern "C" {

int16_t SET_EID_LST(void* dbcb, double x, double y, double aperture) {
  EID_LST_REC& list = eid_list();
  uint8_t* edb = appkit::kept_edb();
  uint8_t* d = static_cast<uint8_t*>(dbcb);
  list.count = 0;
  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(d, edb, 0, x, y, aperture, &ex, &ey, &ea);
  // Every kind: the pick answers an empty set with nothing.
  const auto kinds = every_entity_kind();
  PIC_ENTITY(d, edb, ex, ey, ea, kinds.data());
  int32_t id = 0;
  int16_t jk = 0;
  bool full = false;
  while (PIC_ENTITY_NEXT(d, edb, &id, &jk)) {
    int32_t rjk = 0, face = 0, oprc = 0, value = 0, fk = 0, fip = 0;
    uint8_t flag = 0, name[41] = {};
    EDB_READ(edb, id, &rjk, &face, &oprc, &value, name, &fk, &fip, &flag);
    if (flag & 1) continue;
    int32_t top = 0;
    EDB_CHK_LVL0(edb, id, &top);
    bool listed = false;
    for (int32_t i = 0; i < list.count && !listed; ++i) {
      int32_t other = 0;
      EDB_CHK_LVL0(edb, list.eid[i], &other);
      listed = other == top;
    }
    if (listed) continue;
    if (list.count >= kListMax) {
      full = true;
      continue;
    }
    list.eid[list.count++] = id;
  }
  if (full) list_full_buzzer();
  return int16_t(list.count);
}

int16_t MAX_REC_EID_LST(void) { return int16_t(eid_list().count); }

void GET_EID_LST(int32_t index, int32_t* eid) {
  const EID_LST_REC& list = eid_list();
  *eid = index >= 1 && index <= list.count ? list.eid[index - 1] : 0;
}

int32_t PIC_XYR_EID(const void*, CCB* ccb, double x, double y, double aperture) {
  const int16_t n = SET_EID_LST(appkit::kept_dbcb(), x, y, aperture);
  if (n <= 0) return 0;
  int32_t eid = eid_list().eid[0];
  if (n > 1) SEL_USER_EID(ccb, &eid);
  return eid;
}

void PIC_EID_RO(CCB* input, CCB* select, int32_t line, int32_t column, int32_t* eid,
                int32_t* code) {
  *eid = 0;
  CHG_CURSOL(input, 2);
  int32_t oprc = -1;
  KEY_FUNC(input, line, column, &oprc, code);
  if (*code != 6 && *code != 951) return;
  COD_REC point{};
  double radius = 0;
  GET_READ_ZHY(input, &point, &radius);
  const double px = point.x, py = point.y;
  *eid = PIC_XYR_EID(nullptr, select, px, py, radius);
  if (*eid == 0) {
    BUZZER(input);
    *code = 33;
  }
}

}  // extern "C"
