// Window open and close, and the drawing-database mode flag.
#include <algorithm>

#include "conmods/twin.h"

namespace TW_NS {
uint8_t db_mode = 0;
}  // namespace TW_NS

extern "C" {

void TW_NAME(OPNCLS, CS_DB_MODE)(uint8_t flag) { TW_NS::db_mode = flag; }

void TW_NAME(OCON_OPEN, CS_OPN)(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80) {
  // 15 becomes 16, and 16 stays 16. CON_OPEN takes the columns before the lines, the reverse of
  // this function's order.
  columns = (columns + 1) / 2 * 2;
  CON_OPEN(ccb, columns, lines);
  std::string_view title = TW_NS::text_arg(title80, 80);
  if (title.empty()) return;
  // The lower bound of 0 keeps a window under 4 columns from becoming a huge unsigned room.
  size_t room = static_cast<size_t>(std::max(columns - 4, 0));
  if (title.size() > room) title = title.substr(0, qor::safe_cut(title, room));
  qor::PStr t(title);
  DSP_TITLE(ccb, t.raw());
}

void TW_NAME(OCON_CLOSE, CS_CLS)(CCB* ccb) { CON_CLOSE(ccb); }

}  // extern "C"
