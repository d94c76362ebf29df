// Picks with a choice: the candidate the user takes from the pick list, the
// next candidate of the last pick, picks that offer a crossing point, an
// entity of the kind of a figure kind, and a new reference point.
#include <cstring>

#include "clients/appkit_clients.h"
#include "picks/pick_lists_internal.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_service.h"
#include "y4sklacs/y4sklacs.h"

namespace {

// The last pick of SEK_XYR_EID.
struct LastPick {
  bool made = false;
  int32_t index = 0;  // the index chosen (KEY_NXT_EID walks on from it)
  double x = 0, y = 0, aperture = 0;
  int32_t jk = 0, mode = 0;
};
LastPick g_last;
int32_t g_handed = 0;  // the index SEK_XYR_EID last handed out

void clear(int32_t* fip, int32_t* eid, uint8_t* name40) {
  *fip = 0;
  *eid = 0;
  name40[0] = 0;
}

}  // namespace

namespace appkit::picks {

// 0 with no candidate, 1 with one, else the user's choice (-1 cancelled).
int32_t choose(void* edb, int32_t count) {
  if (count <= 0) return 0;
  if (count == 1) return 1;
  int32_t choice = 0;
  SELECT_EDATA(edb, &choice);
  return choice;
}

// A tag-1 entry handed out: mode (its figure kind), figure pointer, entity
// id and the name.
void hand_out(void* edb, int32_t index, int32_t* mode, int32_t* fip, int32_t* eid,
              uint8_t* name40) {
  int32_t fk = 0, jk = 0;
  GET_PRM_LST(index, &fk, fip, &jk, eid);
  *mode = fk;
  if (jk == 0) {
    int32_t owner = 0, oprc = -1;
    RDA_INF_FM_FIP(edb, fk, *fip, 0, &owner, name40, &oprc);
  } else {
    int32_t rjk = 0, rfk = 0, rfip = 0;
    RD_INF_FM_EID(edb, eid, &rjk, name40, &rfk, &rfip);
  }
}

}  // namespace appkit::picks

namespace {

using appkit::picks::choose;
using appkit::picks::hand_out;

void new_point(const void* reserved, void* edb, double x, double y, double aperture, int32_t jk,
               int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40, bool* found,
               bool* chosen) {
  (void)reserved;
  clear(fip, eid, name40);
  int32_t count = 0;
  SET_PRM_LST(appkit::kept_dbcb(), x, y, aperture, true, jk, *mode, &count, found);
  if (count <= 0) return;
  const int32_t choice = choose(edb, count);
  if (choice <= 0) {
    *mode = 0;
    if (chosen) *chosen = false;
    return;
  }
  PRM_LST_ENT e{};
  GET2PRM_LST(choice, &e);
  if (e.tag == 2) return;  // the crossing point: the caller asks for it
  hand_out(edb, choice, mode, fip, eid, name40);
}

}  // namespace

extern "C" {

void SEK_XYR_EID(const void*, void* edb, double x, double y, double aperture, int32_t jk,
                 int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40, bool* found) {
  g_last = {true, 1, x, y, aperture, jk, *mode};
  clear(fip, eid, name40);
  int32_t count = 0;
  SET_PRM_LST(appkit::kept_dbcb(), x, y, aperture, false, jk, *mode, &count, found);
  g_handed = 0;
  if (count <= 0) return;
  const int32_t choice = choose(edb, count);
  if (count > 1) g_last.index = choice;
  if (choice <= 0) {
    *found = false;
    return;
  }
  g_handed = choice;
  hand_out(edb, choice, mode, fip, eid, name40);
}

bool KEY_NXT_EID(void* edb, int32_t* fk, int32_t* fip, int32_t* jk, int32_t* eid,
                 uint8_t* name40) {
  clear(fip, eid, name40);
  if (!g_last.made) return false;
  if (g_last.index == 1) {
    int32_t count = 0;
    bool found = false;
    SET_PRM_LST(appkit::kept_dbcb(), g_last.x, g_last.y, g_last.aperture, false, g_last.jk,
                g_last.mode, &count, &found);
  }
  const int32_t count = MAX_REC_PRM_LST();
  if (count <= 1) return false;
  ++g_last.index;
  // A cancelled choice left no index to walk on from.
  if (g_last.index < 1 || g_last.index > count) return false;
  GET_PRM_LST(g_last.index, fk, fip, jk, eid);
  int32_t rjk = 0;
  RD_INF_FM_EID(edb, eid, &rjk, name40, fk, fip);
  return true;
}

int32_t GET_PIC_INF_FIP(void) {
  if (g_handed <= 0) return 0;
  int32_t fk = 0, fip = 0, jk = 0, eid = 0;
  GET_PRM_LST(g_handed, &fk, &fip, &jk, &eid);
  return fip;
}

void SEK_XYR_NEW_PNT(const void* reserved, void* edb, double x, double y, double aperture,
                     int32_t jk, int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40,
                     bool* found) {
  new_point(reserved, edb, x, y, aperture, jk, mode, fip, eid, name40, found, nullptr);
}

void SEK_XYR_NEW_PNT2(const void* reserved, void* edb, double x, double y, double aperture,
                      int32_t jk, int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40,
                      bool* found, bool* chosen) {
  *chosen = true;
  new_point(reserved, edb, x, y, aperture, jk, mode, fip, eid, name40, found, chosen);
}

void GET_SHT_NMFK(void* edb, const void* reserved, double x, double y, double aperture, int32_t fk,
                  uint8_t* name40, int32_t* fip, const void*, EREC* record, int32_t* result) {
  *fip = 0;
  name40[0] = 0;
  const int32_t jk = CVT_JKD_FM_FKD(fk);
  int32_t mode = fk, eid = 0;
  bool found = false;
  SEK_XYR_EID(reserved, edb, x, y, aperture, jk, &mode, fip, &eid, name40, &found);
  if (found && eid != 0) {
    int32_t id = eid, rjk = 0, rfk = 0, rfip = 0, oprc = -1;
    uint8_t name[41] = {};
    RDA_INF_FM_EID(edb, &id, &rjk, name, &rfk, &rfip, &oprc);
    SET_EREC(int16_t(rjk), int8_t(rfk), rfip, oprc, 0, name, record);
  }
  if (!found || eid == 0) *result = 1;
}

void EP_MAKE(void* edb, double x, double y, const void*, int32_t* fip, uint8_t* name40) {
  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(appkit::kept_dbcb(), static_cast<uint8_t*>(edb), 0, x, y, 0, &ex, &ey, &ea);
  COD_REC point{};
  point.x = ex;
  point.y = ey;
  const int32_t mode = appkit::ref_mode();
  GET_NEW_JOBNM(mode, 1, name40);
  *fip = 0;
  WT_FDB_PNT(edb, fip, &point);
  int32_t jid = 0;
  WT_INF_EDB2(edb, &jid, 111, name40, 1, *fip, -1);
  WT_INF_EDB2(edb, &jid, mode, name40, 1, *fip, -1);
}

void PUT_XYR_PEID(const void*, double x, double y, double z, const void*, int32_t* eid,
                  int32_t* fip, uint8_t* name40) {
  *eid = -1;
  *fip = 0;
  name40[0] = 0;
  CRS_4CALC(x, y, z, eid, fip, name40);
}

}  // extern "C"
