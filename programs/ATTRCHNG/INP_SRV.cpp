// Field inputs of the kind screens: integer and real fields with their
// limits, with or without a pick of an element.
#include "inp_srv.h"

#include "cmdtmpl/consrv.h"
#include "qcore/record.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

bool real_ok(double value, int32_t mode) {
  switch (mode) {
    case attrchng::kRealPositive: return value > 0.00001;
    case attrchng::kRealNotNegative: return value > -0.00001;
    default: return true;
  }
}

// The element at a pick position when its kind is allowed, else -1.
int32_t picked_element(uint8_t* dbcb, double x, double y, double r, PrimKinds allowed) {
  int32_t id = -1;
  PIC_PRM(dbcb, x, y, r, &id);
  if (id < 0) return -1;
  uint8_t head[2] = {};
  DB_SEEK(dbcb, id);
  DB_GET(dbcb, head, 2);
  const int16_t kind = qor::ld_i16(head);
  if (kind < 0 || kind > 31 || !(allowed & (PrimKinds{1} << kind))) return -1;
  return id;
}

// The loop of the integer and real fields: `read` reads the field into
// the caller's typed value, `accept` stores a typed value when it lies in
// the field's limits (else console error 0 and the field again), a pick
// (6) returns the element of an allowed kind in pid (else error 100 and
// again), and any other code redraws the current value (`redraw`).
template <class Read, class Accept, class Redraw>
void field_loop(CMCB* cmcb, int32_t cursor_kind, PrimKinds allowed, int32_t* pid, int32_t* code,
                Read read, Accept accept, Redraw redraw) {
  if (pid) *pid = -1;
  for (;;) {
    CURSOR_KIND_SET(cmcb, cursor_kind);
    double x = 0, y = 0, r = 0;
    read(&x, &y, &r);
    if (*code == 0) {
      if (accept()) return;
      ERROR_DISP(&cmcb->ccb, 0);
      continue;
    }
    if (*code == 6 && pid) {
      const int32_t id = picked_element(cmcb->dbcb, x, y, r, allowed);
      if (id < 0) {
        ERROR_DISP(&cmcb->ccb, 100);
        continue;
      }
      *pid = id;
      return;
    }
    redraw();
    return;
  }
}

}  // namespace

extern "C" {

void CURSOR_KIND_SET(CMCB* cmcb, int32_t kind) {
  switch (kind) {
    case 1: PTN_CUR_SET(&cmcb->ccb, 1); break;
    case 2: PTN_CUR_SET(&cmcb->ccb, 2); break;
    case 3: PTN_CUR_SET(&cmcb->ccb, 5); break;
    default: break;
  }
}

void INT_INPUT_PICK(CMCB* cmcb, int32_t* value, int32_t digits, int32_t column, int32_t row,
                    int32_t minimum, int32_t maximum, int32_t cursor_kind, PrimKinds allowed,
                    int32_t* pid, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  int32_t v = 0;
  field_loop(
      cmcb, cursor_kind, allowed, pid, code,
      [&](double* x, double* y, double* r) {
        v = *value;
        INPUT_I(ccb, row, column, digits, &v, x, y, r, code);
      },
      [&] {
        if (v < minimum || v > maximum) return false;
        *value = v;
        return true;
      },
      [&] { DSPLY_I(ccb, row, column, digits, *value); });
}

void INT_INPUT(CMCB* cmcb, int32_t* value, int32_t digits, int32_t column, int32_t row,
               int32_t minimum, int32_t maximum, int32_t cursor_kind, int32_t* code) {
  INT_INPUT_PICK(cmcb, value, digits, column, row, minimum, maximum, cursor_kind, 0, nullptr,
                 code);
}

void REAL_INPUT_PICK(CMCB* cmcb, double* value, int32_t width, int32_t decimals, int32_t column,
                     int32_t row, int32_t mode, int32_t cursor_kind, PrimKinds allowed,
                     int32_t* pid, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  double v = 0;
  field_loop(
      cmcb, cursor_kind, allowed, pid, code,
      [&](double* x, double* y, double* r) {
        v = *value;
        INPUT_R(ccb, row, column, width, decimals, 0, &v, x, y, r, code);
      },
      [&] {
        if (!real_ok(v, mode)) return false;
        *value = v;
        return true;
      },
      [&] { DSPLY_R(ccb, row, column, width, decimals, 0, *value); });
}

void REAL_INPUT(CMCB* cmcb, double* value, int32_t width, int32_t decimals, int32_t column,
                int32_t row, int32_t mode, int32_t cursor_kind, int32_t* code) {
  REAL_INPUT_PICK(cmcb, value, width, decimals, column, row, mode, cursor_kind, 0, nullptr, code);
}

}  // extern "C"
