// One new survey point at given coordinates, without a window: a new name
// of entity kind 121, a new operation id, the coordinate and entity
// records.
#include "clients/appkit_clients.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/point_service.h"

extern "C" {

void EP_PNT_MAKE(void* edb, double x, double y, int32_t* oprc_id, int32_t* fip, uint8_t* enm) {
  constexpr int32_t kKind = 121, kPointFigure = 1;
  COD_REC c{};
  c.x = x;
  c.y = y;
  GET_NEW_JOBNM(kKind, kPointFigure, enm);
  *oprc_id = appkit::GET_NEW_OPRC_ID(appkit::kept_ocb());
  *fip = 0;
  WT_FDB_PNT(edb, fip, &c);
  int32_t jid = 0;
  WT_INF_EDB(edb, &jid, kKind, enm, kPointFigure, *fip);
}

}  // extern "C"
