// Module DSP0REF: the temporary figures drawn again, the partial displays,
// and the entry points that do nothing.
#include "clients/appkit_clients.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/view_range.h"
#include "y4vobuff/y4vobuff.h"

namespace {
// The area the partial displays fill; the library does not read it.
uint8_t g_area[40];
}  // namespace

extern "C" {

void DSP_VO_REFRESH(void) { AVO_REFRESH(appkit::kept_dbcb()); }

void AP_PARTD_EID(void* edb, int32_t eid) {
  if (BUTTON_ON(3)) return;
  PARTD_EID(g_area, appkit::kept_dbcb(), static_cast<uint8_t*>(edb), eid);
}

void AP_PARTD_AVO(void) { PARTD_AVO(g_area, appkit::kept_dbcb()); }

void AP_PARTD_FAC(double x1, double y1, double x2, double y2) {
  PARTD_FAC(g_area, appkit::kept_dbcb(), x1, y1, x2, y2);
}

void AP_AVO_EID(int32_t) {}
void AP_AVO_ELINE(int32_t) {}
void AP_AVO_EARC(int32_t) {}
void AP_AVO_ECIRC(int32_t) {}

}  // extern "C"
