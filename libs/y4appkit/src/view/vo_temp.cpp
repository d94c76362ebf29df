// Module VO_TEMP: one drawing element drawn again, a set with every member.
#include <cstdlib>
#include <set>

#include "clients/appkit_clients.h"
#include "drawing/drawout_internal.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/y4dbcal.h"
#include "y4vobuff/y4vobuff.h"

extern "C" {

void PRM_VO_CHG(bool direct, int32_t id) {
  // Sets already walked are not walked again: a set that lists itself, or
  // a set further up, ends.
  std::set<int32_t> seen;
  appkit::walk_prm(appkit::kept_dbcb(), id, seen, [direct](uint8_t* copy, int32_t element, int16_t kind) {
    if (std::abs(kind) == 13) return;
    if (direct) {
      ID_DIRECT_DISP(copy, element);
      return;
    }
    AVO_COLOR_START(copy);
    ID_DIRECT_DISP(copy, element);
    AVO_COLOR_END(copy);
  });
}

}  // extern "C"
