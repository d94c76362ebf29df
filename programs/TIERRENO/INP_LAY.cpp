// The layer-number field: a number typed (checked against the drawing's
// layers) or the layer of an element picked in the field.
#include "cmdtmpl/cmdtmpl.h"
#include "taskwin/taskwin.h"
#include "tierreno.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Kinds whose layer a pick in the number field takes.
constexpr PrimKinds kLayerSources = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7) |
                                    (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
                                    (1u << 16) | (1u << 17) | (1u << 18) | (1u << 19) | (1u << 25) |
                                    (1u << 26) | (1u << 27) | (1u << 29) | (1u << 30) | (1u << 31);

constexpr int32_t kNoSuchLayer = 231;

// True when the typed number can be the target layer; the error is shown
// otherwise.
bool layer_ok(CMCB* cmcb, int32_t value) {
  if (value < 0) {
    ERROR_DISP(&cmcb->ccb, 0);
    return false;
  }
  if (value == 0) return true;  // the auxiliary layer is always there
  uint8_t name[17] = {};
  int16_t v1 = 0, v2 = 0, status = -1;
  uint8_t trans[72] = {};
  REP_LAYER(cmcb->dbcb, static_cast<int16_t>(value), name, &v1, &v2, trans, &status);
  if (status != 0) {
    ERROR_DISP(&cmcb->ccb, kNoSuchLayer);
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

void DISP_LAYNO(CMCB* cmcb, int32_t line, int32_t column, int32_t number) {
  DSPLY_I(&cmcb->ccb, line, column, 3, number);
}

void INP_LAYNO(CMCB* cmcb, int32_t line, int32_t column, int32_t* number, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  for (;;) {
    int32_t value = *number;
    double x = 0, y = 0, r = 0;
    INPUT_I(ccb, line, column, 3, &value, &x, &y, &r, code);
    if (*code == cmdtmpl::kEnter) {
      if (!layer_ok(cmcb, value)) continue;
      *number = value;
      return;
    }
    if (*code == cmdtmpl::kPick) {
      int32_t element = -1;
      bool found = false;
      PRMPIC_FILL_SET2(cmcb->dbcb, 2);
      READ_PRM(cmcb->dbcb, kLayerSources, x, y, r, &element, &found);
      PRMPIC_FILL_SET2(cmcb->dbcb, 0);
      if (!found) continue;
      DBCAL_ELEMENT shape{};
      DB_SEEK(cmcb->dbcb, element);
      DB_READ_EX2(cmcb->dbcb, &shape);
      *number = shape.layno;
      DISP_LAYNO(cmcb, line, column, *number);
      *code = cmdtmpl::kEnter;
      return;
    }
    return;  // every other code goes back to the caller, the number unchanged
  }
}

}  // extern "C"
