// Picking an element of any kind: the candidates of every kind collected
// into the pick list, and the one the user takes.
#include "clients/appkit_clients.h"
#include "picks/pick_lists_internal.h"
#include "y4appkit/enames.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_pick.h"

namespace {

// The figure kinds offered, in the order they are collected.
constexpr int32_t kAllKinds[] = {5, 10, 26, 29, 31, 35, 37, 38, 41};

}  // namespace

extern "C" {

void SET_ALL_LST(void* dbcb, double x, double y, double aperture, uint8_t two_lines,
                 int32_t* count, bool* found) {
  *count = 0;
  *found = false;
  SET_PRM_LST2_STT();
  auto pass = [&](int32_t jk, int32_t fk) {
    int32_t n = 0;
    bool f = false;
    SET_PRM_LST2(dbcb, x, y, aperture, two_lines != 0, jk, fk, &n, &f);
    *count += n;
    if (f) *found = true;
  };
  for (const int32_t fk : kAllKinds) {
    if (fk == 5) pass(0, fk);
    pass(CVT_JKD_FM_FKD(fk), fk);
  }
}

void SEK_XYR_EID_ALL(void* edb, double x, double y, double aperture, int32_t* kind,
                     int32_t* fip, int32_t* eid, uint8_t* name40, bool* found) {
  *kind = 0;
  *fip = 0;
  *eid = 0;
  name40[0] = 0;
  *found = false;
  int32_t count = 0;
  bool any = false;
  SET_ALL_LST(appkit::kept_dbcb(), x, y, aperture, 0, &count, &any);
  const int32_t choice = appkit::picks::choose(edb, count);
  if (choice <= 0) return;
  appkit::picks::hand_out(edb, choice, kind, fip, eid, name40);
  *found = true;
}

}  // extern "C"
