// Layer move: the elements of the marked layers are moved so that the base
// point lands on the destination, turned about it and scaled; each layer's
// coordinate system moves with them, so the moved elements keep their
// former world coordinates. One move is one undo step.
#include "laymove.h"

#include "laysel.h"
#include "tiertool.h"
#include "warning.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr double kSmallestScale = 0.00001;

}  // namespace

extern "C" {

bool CHK_TRNPRM_OK(double, double, double, double scl, double, double) {
  if (scl < kSmallestScale) {
    DISP_ERROR("倍率が指定されていません");
    return false;
  }
  return true;
}

void LAY_INF_TRANSFER(uint8_t* dbcbw, int32_t layno, LAYTRNS* tr, double ang, double x0, double y0, double x1,
                      double y1, double scl) {
  double ox = 0, oy = 0;
  TRNPW(dbcbw, int16_t(layno), x0, y0, &ox, &oy);
  tr->x0 = ox;
  tr->y0 = oy;
  tr->A += ang;
  tr->SXF *= scl;
  tr->SYF *= scl;
  tr->dx = x1;
  tr->dy = y1;
}

void LAY_MOVE_MAIN(void) {
  using tiertool::cmcb;
  uint8_t* dbcb = cmcb.dbcb;
  LAYSELDLGINIT("");
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    double x0 = 0, y0 = 0, ang = 0, scl = 1, x1 = 0, y1 = 0;
    bool accepted = false;
    while (TRNPRMINPWAKE(dbcb, "層移動", &x0, &y0, &ang, &scl, &x1, &y1)) {
      if (CHK_TRNPRM_OK(x0, y0, ang, scl, x1, y1)) {
        accepted = true;
        break;
      }
    }
    if (accepted) {
      UNDO_BLOCK_START(&cmcb);
      CADUTLSETMATRIX(dbcb, x1 - x0, y1 - y0, ang, x0, y0, scl, scl);
      for (int32_t L = -1; LAYSELDLGREPSEL(&L);) {
        if (L > 0) {
          // The long form of the definition, so that the layer's full name,
          // colour and line width are written back as they were.
          char name[258] = {};
          int16_t colour = 0, width = 0, group = 0, coord = 0, status = 1;
          uint8_t flag = 0;
          LAYTRNS tr{};
          REP_LAYER_EX2(dbcb, int16_t(L), name, &colour, &width, &group, &coord, &tr, &flag, &status);
          if (status == 0) {
            LAY_INF_TRANSFER(dbcb, L, &tr, ang, x0, y0, x1, y1, scl);
            DEF_LAYER_EX2(dbcb, int16_t(L), name, 1, group, coord, &tr, colour, width);
          }
        }
        CADUTLTRANSBYLAYER(dbcb, kCadutlMove, L, dbcb, L);
      }
      UNDO_BLOCK_END(&cmcb);
    }
  }
  LAYSELDLGFINI();
}

}  // extern "C"
