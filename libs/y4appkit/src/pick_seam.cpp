// The figure pick of the library's names half, for the picks the input
// fields make: the straight line under a pointed position.
#include <cmath>
#include <limits>

#include "appkit_clients.h"
#include "input_internal.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4fdbman/y4fdbman.h"
#include "y4sklacs/y4sklacs.h"

namespace appkit {

namespace {

constexpr size_t kFdbInEdb = 512;

double segment_distance(double px, double py, const COD_REC& a, const COD_REC& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

// Lines are the two-point line records (kinds 0 and 3) whose segment
// between their end points comes within the pick radius; of several the
// nearest (the lowest number on a tie) is taken, the pick's choice among
// candidates being the user's only in the names half's own windows.
void SEK_XYR_EID(const void*, uint8_t* edb, double x, double y, double radius, int32_t,
                 int32_t* fk, int32_t* fip, int32_t* eid, uint8_t* name40, bool* found) {
  const int32_t wanted = *fk;
  *fip = 0;
  *eid = 0;
  name40[0] = 0;
  *found = false;
  if (wanted != 5) return;
  double ex = 0, ey = 0, er = 0;
  TRAN_ZTO_ENTITY(kept_dbcb(), edb, 0, x, y, radius, &ex, &ey, &er);
  double best = std::numeric_limits<double>::infinity();
  for (int32_t n : qor::fdb::line_numbers(edb + kFdbInEdb)) {
    SLN_REC line{};
    int32_t ln = n;
    RD_FDB_SLN(edb, &ln, &line);
    if (ln == 0 || (line.kind != 0 && line.kind != 3)) continue;
    COD_REC a{}, b{};
    int32_t pa = line.p1, pb = line.p2;
    RD_FDB_PNT(edb, &pa, &a);
    RD_FDB_PNT(edb, &pb, &b);
    if (pa <= 0 || pb <= 0) continue;
    const double d = segment_distance(ex, ey, a, b);
    if (d <= er && d < best) {
      best = d;
      *fip = n;
    }
  }
  if (*fip == 0) return;
  *found = true;
  int32_t oprc = -1;
  RDA_INF_FM_FIP(edb, 5, *fip, 0, eid, name40, &oprc);
}

}  // namespace appkit
