// Moving a table piece with the outside program LOTSHIFT: one request with
// the paper, the piece's size and the placement point, then replies until
// the move is confirmed (8) or cancelled (7).
#include <cstring>

#include "areatabl.h"
#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace areatabl {

void move_with_lotshift() {
  TCB tcb{};
  if (TSKOPEN(&tcb, "A:LOTSHIFT.EXE ", " ") != 0) {
    APERROR(1, "移動プログラムを起動できません");
    return;
  }
  uint8_t req[58] = {};
  qor::st_f64(req, g.paper_h);
  qor::st_f64(req + 8, g.paper_w);
  qor::st_f64(req + 16, g.height * 10);
  qor::st_f64(req + 24, g.width * 10);
  qor::st_f64(req + 32, g.x);
  qor::st_f64(req + 40, g.y);
  std::memcpy(req + 48, g.drag_rest, 10);
  bool lost = P_SEND(&tcb, req, 58) != 0;
  int16_t status = -1;
  uint8_t rep[28] = {};
  while (!lost) {
    if (P_RECV(&tcb, rep, 28) != 0) {
      lost = true;
      break;
    }
    status = qor::ld_i16(rep + 26);
    if (status == 0) {
      g.x = qor::ld_f64(rep);
      g.y = qor::ld_f64(rep + 8);
      std::memcpy(g.drag_rest, rep + 16, 10);
      int32_t recno = 0;
      // HAICHI_SYORI2 is this same routine.
      HAICHI_SYORI(g.height, g.width, g.x, g.y, recno);
    } else if (status == 7 || status == 8) {
      break;
    }
  }
  TSKCLS(&tcb);
  if (lost) {
    // The channel failed or the program ended without a final status: the
    // move ends here instead of waiting for a reply that never comes.
    APERROR(1, "移動プログラムが応答しません");
    return;
  }
  if (status == 8) {
    if (g.piece_rec > 0) HAICHI_ATO_SYORI(g.piece_rec);
    return;
  }
  show_real(18, 4, qor::ld_f64(rep), 5, 2);
  show_real(18, 14, qor::ld_f64(rep + 8), 5, 2);
}

}  // namespace areatabl
