// Sheet-item access on the run's input sheet and the calculation-condition
// values of the run.
#include "trnetadj/sheetio.h"

#include "survcalc/sheet_records.h"
#include "trnetadj/state.h"
#include "y4appkit/conditions.h"

namespace trnet {

// Passes item reads and writes to the sheet record in g.input and loads page 5 of the conditions
// into g. SET_MARM must run before the rounding digits or the mode are used, since FUDOU_SYORI
// depends on mode_sel.
int32_t get_item(int32_t item, int32_t row, void* dest, int32_t length) {
  return survcalc::get_item(&g.input, item, row, dest, length);
}

int32_t put_item(int32_t item, int32_t row, const void* data, int32_t length) {
  return survcalc::put_item(&g.input, item, row, data, length);
}

void SET_MARM() {
  uint8_t b[3] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(3, b, 3);
  g.mode_sel = b[0];
  g.coord_digits = int8_t(b[1]);
  g.coord_method = b[2];
  RCL_JKN_DATA(4, b, 2);
  // The next read overwrites b, so each pair is stored before it.
  g.angle_digits = int8_t(b[0]);
  g.angle_method = b[1];
  RCL_JKN_DATA(6, b, 2);
  g.dist_digits = int8_t(b[0]);
  g.dist_method = b[1];
  END_JKN_WND();
}

int32_t zone_of_conditions() {
  uint8_t b[2] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(2, b, 2);
  END_JKN_WND();
  return b[0];
}

}  // namespace trnet
