// TRNETAD2: the work procedure. The steps of TRNETADJ on the input sheet of
// record 1; the route results go into the tables of the report sheet that
// record 2 names.
#include "trnetad2.h"

#include <cstring>

#include "trnetadj/trnetadj.h"

namespace trnet2 {

void run(const uint8_t* first, const uint8_t* second, int32_t* result) {
  SHEET_REC input{}, report{};
  std::memcpy(&input, first, sizeof input);
  std::memcpy(&report, second, 24);
  // Both mode switches on: the conditions decide the fixed mode.
  trnet::run_steps(input, true, true, [&] {
    trnet::OUTDATA3();
    if (trnet::failed()) return;
    trnet::NETERR(" ただいま計算書印刷中です｡", -1);
    TYOHYO_TK1(&report, 1);
  }, result);
}

}  // namespace trnet2
