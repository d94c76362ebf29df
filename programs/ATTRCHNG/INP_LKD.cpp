// Interval input of a line kind: L1, L2 and L3 (L3 not for kind 2), each
// greater than 0, or all three taken from a picked line of the same kind.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Reads up to three interval fields in a row, moving between them by function code. Each accepted
// number is stored at once, so leaving midway keeps the fields already entered. A pick fills all
// three values together and ends the input, and kDone is the field number past the last one.
constexpr int32_t kDone = 4;
const PrimKinds kLineKinds = attrchng::kinds_of({2, 3, 4, 6, 10, 11, 12, 17, 18, 26, 27});

}  // namespace

extern "C" void INP_LKD(CMCB* cmcb, int32_t line_kind, int32_t row, int32_t c1, int32_t c2,
                        int32_t c3, double* l1, double* l2, double* l3, int32_t start,
                        int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  double* value[3] = {l1, l2, l3};
  const int32_t column[3] = {c1, c2, c3};
  const int32_t last = line_kind == 2 ? 2 : 3;
  int32_t field = start == 2 ? 2 : start == 3 ? 3 : 1;
  // A start at field 3 becomes field 2 for line kind 2, which has no third field.
  if (field > last) field = last;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  while (field != kDone) {
    // Editing works on a copy, so a refused number leaves the caller's value alone.
    double v = *value[field - 1];
    double x = 0, y = 0, r = 0;
    INPUT_R(ccb, row, column[field - 1], 2, 3, 0, &v, &x, &y, &r, code);
    switch (*code) {
      case 0:
        if (v > 0.0) {
          *value[field - 1] = v;
          DSPLY_R(ccb, row, column[field - 1], 2, 3, 0, v);
          field = field >= last ? kDone : field + 1;
        } else {
          ERROR_DISP(ccb, 0);
        }
        break;
      // Codes 2 and 4 step back and forward without storing, and stop at the first and last field.
      case 2:
        if (field > 1) --field;
        break;
      case 4:
        if (field < last) ++field;
        break;
      case 6: {
        int32_t id = -1;
        bool found = false;
        READ_PRM(cmcb->dbcb, kLineKinds, x, y, r, &id, &found);
        if (!found) {
          ERROR_DISP(ccb, 0);
          break;
        }
        int16_t pen = 0, kind = 0;
        double a = 0, b = 0, c = 0;
        GET_ATT_LINE(cmcb->dbcb, attrchng::attribute_number(cmcb->dbcb, id), &pen, &kind, &a, &b,
                     &c);
        // Intervals of another line kind are refused before anything is stored.
        if (kind != line_kind) {
          ERROR_DISP(ccb, 301);
          break;
        }
        *l1 = a;
        *l2 = b;
        *l3 = c;
        DSPLY_R(ccb, row, c1, 2, 3, 0, a);
        DSPLY_R(ccb, row, c2, 2, 3, 0, b);
        if (line_kind >= 3 && line_kind <= 5) DSPLY_R(ccb, row, c3, 2, 3, 0, c);
        *code = 0;
        return;
      }
      default:
        return;
    }
  }
}
