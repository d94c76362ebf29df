// The one pattern of the value inputs: a field typed or taken from a
// picked element.
#include "qcore/record.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {

// Gives the value fields one common input loop. size_input and integer_input describe their field
// in a ValueField and hand value_input two callbacks: accept judges a typed number, and take reads
// the value out of a picked element. The loop repeats until a value is stored or another function
// code ends it, and the caller's value changes only on success. attribute_number supplies the key
// under which take callbacks look up an element's attributes; it moves the database position to
// that element.
int16_t attribute_number(uint8_t* dbcb, int32_t pid) {
  uint8_t head[8] = {};
  DB_SEEK(dbcb, pid);
  DB_GET(dbcb, head, 8);
  return qor::ld_i16(head + 6);
}

void size_input(CMCB* cmcb, int32_t row, int32_t column, int32_t width, int32_t decimals,
                PrimKinds pick, const std::function<void(uint8_t*, int32_t, double*)>& take,
                double* size, int32_t* code) {
  ValueField f;
  f.width = width;
  f.decimals = decimals;
  f.pick = pick;
  value_input(
      cmcb, row, column, f, size, [](double s) { return s > 0.0; },
      [&](uint8_t* dbcb, int32_t pid, double* out) {
        // A size taken from an element is not tested against the limit for typed sizes.
        take(dbcb, pid, out);
        return true;
      },
      code);
}

void integer_input(CMCB* cmcb, int32_t row, int32_t column, int32_t width, PrimKinds pick,
                   int32_t minimum, int32_t maximum,
                   const std::function<bool(uint8_t*, int32_t, int32_t*)>& take, int32_t* value,
                   int32_t* code) {
  ValueField f;
  f.integer = true;
  f.width = width;
  f.pick = pick;
  // The loop works on doubles, which hold every 32-bit integer exactly, so the way there and back
  // loses nothing. After a cancel the same number is written back.
  double v = *value;
  value_input(
      cmcb, row, column, f, &v, [&](double n) { return n >= minimum && n <= maximum; },
      [&](uint8_t* dbcb, int32_t pid, double* out) {
        int32_t n = 0;
        // The limits above apply to typed numbers only, so take itself must refuse a picked value
        // that does not fit.
        if (!take(dbcb, pid, &n)) return false;
        *out = n;
        return true;
      },
      code);
  *value = static_cast<int32_t>(v);
}

void symbol_attribute_size(uint8_t* dbcb, int32_t pid, double* size) {
  int16_t pen = 0, font = 0;
  GET_ATT_SYMB(dbcb, attribute_number(dbcb, pid), &pen, &font, size);
}

void value_input(CMCB* cmcb, int32_t row, int32_t column, const ValueField& field,
                 double* value, const std::function<bool(double)>& accept,
                 const std::function<bool(uint8_t*, int32_t, double*)>& take, int32_t* code) {
  CCB* ccb = &cmcb->ccb;
  auto show = [&] {
    if (field.integer) DSPLY_I(ccb, row, column, field.width, static_cast<int32_t>(*value));
    else DSPLY_R(ccb, row, column, field.width, field.decimals, 0, *value);
  };
  // A negative error number means the buzzer instead of a message.
  auto refuse = [&](int32_t error) {
    if (error < 0) BUZZER(ccb);
    else ERROR_DISP(ccb, error);
  };
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  for (;;) {
    double x = 0, y = 0, r = 0;
    // Each round starts again from the stored value, so a refused entry is not offered as the next
    // default.
    double typed = *value;
    if (field.integer) {
      int32_t v = static_cast<int32_t>(*value);
      INPUT_I(ccb, row, column, field.width, &v, &x, &y, &r, code);
      typed = v;
    } else {
      INPUT_R(ccb, row, column, field.width, field.decimals, 0, &typed, &x, &y, &r, code);
    }
    if (*code == 0) {
      if (!accept(typed)) {
        refuse(field.type_error);
        continue;
      }
      *value = typed;
      show();
      return;
    }
    if (*code == 6) {
      int32_t id = -1;
      bool found = false;
      READ_PRM(cmcb->dbcb, field.pick, x, y, r, &id, &found);
      if (!found) {
        refuse(field.pick_error);
        continue;
      }
      // Take writes to a copy, which keeps a failed pick from changing the value.
      double picked = *value;
      if (!take(cmcb->dbcb, id, &picked)) {
        refuse(field.fit_error);
        continue;
      }
      *value = picked;
      show();
      *code = 0;
      return;
    }
    // Any other code goes back to the caller in code, with the value unchanged.
    return;
  }
}

}  // namespace attrchng
