// The hand-over name in system memory (GETM_STR) and the figure check
// request (FDBCHKER).
#include "sima/handover.h"

#include <algorithm>

#include "framework/framework.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace sima {

// Takes a handed-over name from system memory once, clearing its flag so that the next call finds
// nothing, and sends figure check requests.
void GETM_STR(std::string& name, bool& found) {
  uint8_t block[kHandOverSize] = {};
  SYS_MEM_GET(kHandOverSlot, block, kHandOverSize);
  found = (block[0] & 1) != 0;
  if (!found) return;
  size_t len = std::min<size_t>(block[1], 80);
  name.assign(reinterpret_cast<const char*>(block + 2), len);
  name.resize(qor::safe_cut(name, len));
  block[0] = 0;
  SYS_MEM_PUT(kHandOverSlot, block, kHandOverSize);
}

// The kind is one byte at 1538; the number follows it directly as four bytes.
void FDBCHKER(uint8_t* edb, uint8_t figure_kind, int32_t number) {
  uint8_t req[kEdbRequestSize] = {};
  req[1538] = figure_kind;
  qor::st_i32(req + 1539, number);
  SR_DATA(edb, 161, req);
}

}  // namespace sima
