// TRNETADJ: the work procedure on the calculation template. Reads the
// network from the input sheet, adjusts it (single routes or a network with
// junction points), registers the new points, writes the standard errors
// back to the sheet and prints the calculation book into the list sheet
// (the shared steps in RUN.cpp).
#include <cstring>

#include "trnetadj/book.h"
#include "trnetadj/state.h"
#include "trnetadj/trnetadj.h"

namespace trnet {

void run(const uint8_t* first, const uint8_t* second, int32_t* result) {
  SHEET_REC rec1{}, rec2{};
  std::memcpy(&rec1, first, sizeof rec1);
  std::memcpy(&rec2, second, sizeof rec2);

  bool condition_mode = false, title_mode = false;
  int32_t v = 0;
  std::memcpy(&v, second + 24, 4);
  if (v > 10) {
    condition_mode = true;
    if (v > 12) {
      title_mode = true;
      v -= 2;
    }
    v -= 10;
  }
  std::memcpy(reinterpret_cast<uint8_t*>(&rec2) + 24, &v, 4);

  run_steps(rec1, condition_mode, title_mode, [&] {
    OUTDATA3();
    if (failed()) return;
    NETERR(" ただいま計算書印刷中です｡  ", -1);
    TYOHYOINST(&rec2, 53, 1, 2, 1);
  }, result);
}

}  // namespace trnet

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  trnet::run(first, second, result);
}

extern "C" void PGM_END() {}
