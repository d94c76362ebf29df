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
  if (pid) *pid = -1;
  for (;;) {
    CURSOR_KIND_SET(cmcb, cursor_kind);
    int32_t v = *value;
    double x = 0, y = 0, r = 0;
    INPUT_I(ccb, row, column, digits, &v, &x, &y, &r, code);
    if (*code == 0) {
      if (v < minimum || v > maximum) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      *value = v;
      return;
    }
    if (*code == 6 && pid) {
      const int32_t id = picked_element(cmcb->dbcb, x, y, r, allowed);
      if (id < 0) {
        ERROR_DISP(ccb, 100);
        continue;
      }
      *pid = id;
      return;
    }
    DSPLY_I(ccb, row, column, digits, *value);
    return;
  }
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
  if (pid) *pid = -1;
  for (;;) {
    CURSOR_KIND_SET(cmcb, cursor_kind);
    double v = *value;
    double x = 0, y = 0, r = 0;
    INPUT_R(ccb, row, column, width, decimals, 0, &v, &x, &y, &r, code);
    if (*code == 0) {
      if (!real_ok(v, mode)) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      *value = v;
      return;
    }
    if (*code == 6 && pid) {
      const int32_t id = picked_element(cmcb->dbcb, x, y, r, allowed);
      if (id < 0) {
        ERROR_DISP(ccb, 100);
        continue;
      }
      *pid = id;
      return;
    }
    DSPLY_R(ccb, row, column, width, decimals, 0, *value);
    return;
  }
}

void REAL_INPUT(CMCB* cmcb, double* value, int32_t width, int32_t decimals, int32_t column,
                int32_t row, int32_t mode, int32_t cursor_kind, int32_t* code) {
  REAL_INPUT_PICK(cmcb, value, width, decimals, column, row, mode, cursor_kind, 0, nullptr, code);
}

}  // extern "C"
