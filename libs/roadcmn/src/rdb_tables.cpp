// Start and end of work on the road field-book tables.
#include "roadcmn/cancel.h"
#include "roadcmn/rdb.h"

namespace road {

void JOS_END(int32_t& status) {
  if (!JOSDRCMN.started) {
    status = 1;
    return;
  }
  status = 0;
  JOSDRCMN.started = false;
  JOSDRCMN.so_open = false;
  JOSDRCMN.fx_open = false;
}

}  // namespace road
