// Modules DSPVOEID and DSPVOFID: an entity, or the entity that owns a
// figure, drawn again highlighted (with the view zoomed to it) or erased,
// as the output mode says.
#include "clients/appkit_clients.h"
#include "view/view_internal.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4edbdll/y4edbdll.h"
#include "y4vobuff/y4vobuff.h"

namespace {

// The area the partial display fills; the library does not read it.
uint8_t g_area[40];

void show_entity(void* edb, int32_t eid, bool zoom) {
  uint8_t* e = static_cast<uint8_t*>(edb);
  uint8_t* dbcb = appkit::kept_dbcb();
  // The level-0 entity, positioned on to make sure it is there (a child
  // search would step to the entity's first child instead).
  int32_t id = 0;
  EDB_CHK_LVL0(e, eid, &id);
  EDB_POS(e, id);
  if (EDB_RTN(e, &id) != 0) return;
  if (CUR_VO_MODE() == 0) {
    if (zoom) PARTD_EID(g_area, dbcb, e, id);
    AVO_COLOR_START(dbcb);
  } else {
    AVO_ERASE_START(dbcb);
  }
  AVO2EID_REFRESH_STT(dbcb);
  AVO2EID_REFRESH_MDL(dbcb, id);
  AVO2EID_REFRESH_END(dbcb);
  if (CUR_VO_MODE() == 0) AVO_COLOR_END(dbcb);
  else AVO_ERASE_END(dbcb);
}

void show_figure(void* edb, int32_t fk, int32_t fip, bool zoom) {
  uint8_t* e = static_cast<uint8_t*>(edb);
  int32_t id = 0;
  EDB_FSEEK(e, fk, fip);
  if (EDB_RTN(e, &id) != 0) return;
  show_entity(edb, id, zoom);
}

}  // namespace

namespace appkit {

void DSP_VO_FID_WITHOUT_ZOOM(void* edb, int32_t fk, int32_t fip) { show_figure(edb, fk, fip, false); }

}  // namespace appkit

extern "C" {

void DSP_VO_EID(void* edb, int32_t eid) { show_entity(edb, eid, true); }
void DSP_VO_EID_WITHOUT_ZOOM(void* edb, int32_t eid) { show_entity(edb, eid, false); }
void DSP_VO_JID(void* edb, int32_t jid) { DSP_VO_EID(edb, jid); }
void DSP_VO_FID(void* edb, int32_t fk, int32_t fip) { show_figure(edb, fk, fip, true); }

}  // extern "C"
